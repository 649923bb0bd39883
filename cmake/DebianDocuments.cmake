# Writes the documents of the Debian package into its documentation folder
# when cpack installs the package's files (the package's own component, so
# `make install` leaves them out):
#   copyright            machine-readable, the Expat licence from LICENSE
#   changelog.gz         CHANGELOG.md
#   changelog.Debian.gz  one entry for the package's version, dated with the
#                        newest section of CHANGELOG.md
# and the lintian overrides of the package. Set by the caller:
# ZORBLIN_SOURCE_DIR, ZORBLIN_WORK_DIR, ZORBLIN_VERSION, ZORBLIN_DEBIAN_VERSION,
# ZORBLIN_DEFAULT_MAINTAINER, ZORBLIN_DOC_DIR and ZORBLIN_OVERRIDES_DIR
# (both below the install prefix).
include("${ZORBLIN_SOURCE_DIR}/cmake/DebianMaintainer.cmake")

set(work "${ZORBLIN_WORK_DIR}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

# The weekday of a date, as RFC 5322 names it (Sakamoto's method).
function(weekday_of year month day result)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR number "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${number} name)
  set(${result} ${name} PARENT_SCOPE)
endfunction()

function(gzip_best source)
  execute_process(COMMAND gzip -9nf "${source}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${source} failed")
  endif()
endfunction()

# copyright: the holder from LICENSE's "Copyright (c)" line, the licence
# text from its permission notice on, one space in front of each line and
# " ." for an empty one.
file(STRINGS "${ZORBLIN_SOURCE_DIR}/LICENSE" holder_line REGEX "^Copyright \\(c\\) ")
if(NOT holder_line MATCHES "^Copyright \\(c\\) ([0-9].+)$")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
set(holder "${CMAKE_MATCH_1}")
file(READ "${ZORBLIN_SOURCE_DIR}/LICENSE" licence)
string(FIND "${licence}" "Permission is hereby granted" notice_start)
if(notice_start LESS 0)
  message(FATAL_ERROR "LICENSE holds no Expat permission notice")
endif()
string(SUBSTRING "${licence}" ${notice_start} -1 notice)
string(STRIP "${notice}" notice)
string(REGEX REPLACE "\n\n" "\n.\n" notice "${notice}")
string(REGEX REPLACE "\n" "\n " notice "${notice}")
file(WRITE "${work}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Zorblin\n"
  "\n"
  "Files: *\n"
  "Copyright: ${holder}\n"
  "License: Expat\n"
  "\n"
  "License: Expat\n"
  " ${notice}\n")

# changelog.gz
file(COPY_FILE "${ZORBLIN_SOURCE_DIR}/CHANGELOG.md" "${work}/changelog")
gzip_best("${work}/changelog")

# changelog.Debian.gz: the newest section of CHANGELOG.md must be the
# version being packaged.
file(STRINGS "${ZORBLIN_SOURCE_DIR}/CHANGELOG.md" sections REGEX "^## ")
list(GET sections 0 newest)
if(NOT newest MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
  message(FATAL_ERROR "CHANGELOG.md: the newest section must read \"## VERSION (YYYY-MM-DD)\", not \"${newest}\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL ZORBLIN_VERSION)
  message(FATAL_ERROR "CHANGELOG.md has no section for version ${ZORBLIN_VERSION} at its top (it starts with ${CMAKE_MATCH_1})")
endif()
set(year ${CMAKE_MATCH_2})
set(month ${CMAKE_MATCH_3})
set(day ${CMAKE_MATCH_4})
string(REGEX REPLACE "^0" "" month_number "${month}")
string(REGEX REPLACE "^0" "" day_number "${day}")
weekday_of(${year} ${month_number} ${day_number} weekday)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
math(EXPR month_index "${month_number} - 1")
list(GET month_names ${month_index} month_name)
zorblin_debian_maintainer("${ZORBLIN_DEFAULT_MAINTAINER}" maintainer)
file(WRITE "${work}/changelog.Debian"
  "zorblin (${ZORBLIN_DEBIAN_VERSION}) unstable; urgency=medium\n"
  "\n"
  "  * Package of Zorblin ${ZORBLIN_VERSION}, built from its own source tree;\n"
  "    what changed in the programs is in changelog.gz.\n"
  "\n"
  " -- ${maintainer}  ${weekday}, ${day} ${month_name} ${year} 00:00:00 +0000\n")
gzip_best("${work}/changelog.Debian")

set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${work}/copyright" "${work}/changelog.gz" "${work}/changelog.Debian.gz"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZORBLIN_DOC_DIR}" PERMISSIONS ${readable})
file(INSTALL "${ZORBLIN_SOURCE_DIR}/cmake/lintian-overrides"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZORBLIN_OVERRIDES_DIR}" RENAME zorblin PERMISSIONS ${readable})
