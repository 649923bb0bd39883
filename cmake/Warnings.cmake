# One set of warnings for every target of the project.
function(zorblin_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
  if(ZORBLIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
