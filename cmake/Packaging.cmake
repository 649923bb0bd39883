# The Debian package (`make package`): the programs and manual pages of the
# install rules, under /usr. Included last, after the install rules.
set(ZORBLIN_PACKAGE_MAINTAINER "Zorblin developers <zorblin@localhost>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorblin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZORBLIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "FidoNet echo-list browser and AreaFix request writer")
# The long description, one Debian line a line (no semicolons: CMake would
# take them for list separators).
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Three full-screen text-mode programs for the sysop of a FidoNet system.\n"
  "zorblin browses the echo list (FIDONET.NA or the compiled EchoList\n"
  "summary), shows an echo's description and EList entry, and sends an\n"
  "AreaFix request for the tagged echos to a hub as FTS-0001 netmail.\n"
  "zorblin TAG extracts one echo's EList entry for scripts.\n"
  "zrbsetup edits the configuration file ZORBLIN.CFG, and zrbcomp compiles\n"
  "the EchoList summary ELIST???.SUM into the database ZORBLIN.SDB.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the programs' shared libraries, never typed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
