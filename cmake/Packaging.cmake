# The Debian package (`make package`): the programs, manual pages and bash
# completion of the install rules under /usr, and the package's own
# documents (copyright, changelogs). Included last, after the install rules.
set(ZORBLIN_PACKAGE_MAINTAINER "The Zorblin developers <zorblin@localhost>"
    CACHE STRING "Maintainer of the Debian package, unless ZORBLIN_PACKAGE_MAINTAINER is set when packaging")

# The Debian revision of the package; the upstream version is the project's.
set(ZORBLIN_DEBIAN_REVISION 1)
set(ZORBLIN_DEBIAN_VERSION ${PROJECT_VERSION}-${ZORBLIN_DEBIAN_REVISION})

# The package's documents are a component of their own, installed by cpack
# only: a `make install` into /usr/local has no use for a Debian copyright
# file or changelog.
install(CODE "
  set(ZORBLIN_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(ZORBLIN_WORK_DIR \"${PROJECT_BINARY_DIR}/debian-documents\")
  set(ZORBLIN_VERSION \"${PROJECT_VERSION}\")
  set(ZORBLIN_DEBIAN_VERSION \"${ZORBLIN_DEBIAN_VERSION}\")
  set(ZORBLIN_DEFAULT_MAINTAINER \"${ZORBLIN_PACKAGE_MAINTAINER}\")
  set(ZORBLIN_DOC_DIR \"${CMAKE_INSTALL_DATADIR}/doc/zorblin\")
  set(ZORBLIN_OVERRIDES_DIR \"${CMAKE_INSTALL_DATADIR}/lintian/overrides\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DebianDocuments.cmake\")
" COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorblin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZORBLIN_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT ${ZORBLIN_PACKAGE_MAINTAINER})
configure_file(cmake/DebianMaintainerConfig.cmake.in ${PROJECT_BINARY_DIR}/DebianMaintainerConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/DebianMaintainerConfig.cmake)
# Everything `make install` installs, then the package's own documents.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
    "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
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
# Folders of the package are 755 whatever the umask of the one who builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
