# The programs start many times a day (from cron, from a mailer's menu, from
# scripts), and most of a short run went to the dynamic loader binding
# libstdc++ symbol by symbol. The programs carry the C++ runtime inside;
# libc, libm, curses and zlib stay shared (Debian's policy wants the last
# two as the system's own). Sanitizer and fuzz builds keep the shared
# runtime their instrumentation expects.
option(ZORBLIN_STATIC_RUNTIME "Link the C++ runtime into the programs" ON)

function(zorblin_lean_start target)
  if(ZORBLIN_STATIC_RUNTIME AND NOT ZORBLIN_SANITIZE AND NOT ZORBLIN_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
