# Install rules: the programs into bin/, the manual pages (compressed, as
# Debian keeps them) into share/man/man1/ and man5/, the bash completion
# into share/bash-completion/completions/. `make install` and the .deb both
# use these rules. Included after every program folder, so that a program
# whose target does not exist in this build is simply left out.
include(GNUInstallDirs)

# Installing and packaging need the programs and the manual pages only:
# `make install` and `make package` build those, so neither waits for the
# tests and benchmarks of `all`.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZORBLIN_PROGRAMS "")
foreach(program zorblin zrbsetup zrbcomp)
  if(TARGET ${program})
    list(APPEND ZORBLIN_PROGRAMS ${program})
  endif()
endforeach()

# The browser looks for zrbsetup beside itself (F10), so all programs go
# into the same directory.
if(ZORBLIN_PROGRAMS)
  install(TARGETS ${ZORBLIN_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The programs' pages in section 1, and in section 5 the pages of the files
# a sysop writes or reads by hand. A program's page comes with the program.
set(ZORBLIN_MANUAL_PAGE_SOURCES "")
foreach(program IN LISTS ZORBLIN_PROGRAMS)
  list(APPEND ZORBLIN_MANUAL_PAGE_SOURCES ${program}.1)
endforeach()
list(APPEND ZORBLIN_MANUAL_PAGE_SOURCES zorblin.cfg.5 zorblin.ini.5 zorblin-lists.5)

set(ZORBLIN_MANUAL_PAGES "")
foreach(source IN LISTS ZORBLIN_MANUAL_PAGE_SOURCES)
  string(REGEX MATCH "[0-9]$" section ${source})
  set(page ${PROJECT_SOURCE_DIR}/man/${source})
  set(compressed ${PROJECT_BINARY_DIR}/man/${source}.gz)
  # -n keeps name and time stamp out of the archive: the same page gives
  # the same bytes on every build.
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${PROJECT_BINARY_DIR}/man/${source}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${source}
    DEPENDS ${page}
    VERBATIM)
  list(APPEND ZORBLIN_MANUAL_PAGES ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${ZORBLIN_MANUAL_PAGES})

# Completion of echo tags for bash, where bash-completion loads it on first
# use of the command.
if(TARGET zorblin)
  install(FILES ${PROJECT_SOURCE_DIR}/completion/zorblin.bash
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zorblin)
endif()

# What `make run` needs and nothing more: the programs and the demo's
# config writer.
add_custom_target(programs DEPENDS ${ZORBLIN_PROGRAMS} zorblin_demo_config)
