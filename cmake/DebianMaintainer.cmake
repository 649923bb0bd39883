# The Maintainer of the Debian package, shared by the package's control
# file and its changelog.Debian: ZORBLIN_PACKAGE_MAINTAINER from the
# environment of `make package` (or cpack) when it is set, otherwise
# `default` (the cache variable of the same name). Anything but one
# "Name <address>" stops the packaging: the value goes into the control
# file, where a line end would start a field of its own.
function(zorblin_debian_maintainer default result)
  set(maintainer "${default}")
  if(NOT "$ENV{ZORBLIN_PACKAGE_MAINTAINER}" STREQUAL "")
    set(maintainer "$ENV{ZORBLIN_PACKAGE_MAINTAINER}")
  endif()
  if(NOT maintainer MATCHES "^[^<>@;\r\n]*[^<>@;\r\n ] <[^<>@; \r\n]+@[^<>@; \r\n]+>$")
    message(FATAL_ERROR
      "ZORBLIN_PACKAGE_MAINTAINER must be one \"Name <address>\", such as "
      "\"Jane Sysop <jane@example.org>\"; it is \"${maintainer}\".")
  endif()
  set(${result} "${maintainer}" PARENT_SCOPE)
endfunction()
