# One set of warnings for every target of the project.
function(zorblin_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wimplicit-fallthrough -Wformat=2)
  # GCC 12 reports false -Wrestrict overlaps inside std::string at -O3
  # (GCC bug 105329); the warning stays on elsewhere.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZORBLIN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
