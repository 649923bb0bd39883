# Install rules: the programs into bin/, their manual pages (compressed, as
# Debian keeps them) into share/man/man1/. `make install` and the .deb both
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

set(ZORBLIN_MANUAL_PAGES "")
foreach(program IN LISTS ZORBLIN_PROGRAMS)
  set(page ${PROJECT_SOURCE_DIR}/man/${program}.1)
  set(compressed ${PROJECT_BINARY_DIR}/man/${program}.1.gz)
  # -n keeps name and time stamp out of the archive: the same page gives
  # the same bytes on every build.
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E copy ${page} ${PROJECT_BINARY_DIR}/man/${program}.1
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${program}.1
    DEPENDS ${page}
    VERBATIM)
  list(APPEND ZORBLIN_MANUAL_PAGES ${compressed})
endforeach()
add_custom_target(manual_pages ALL DEPENDS ${ZORBLIN_MANUAL_PAGES})
install(FILES ${ZORBLIN_MANUAL_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What `make run` needs and nothing more: the programs and the demo's
# config writer.
add_custom_target(programs DEPENDS ${ZORBLIN_PROGRAMS} zorblin_demo_config)
