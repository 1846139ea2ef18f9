# The Debian changelog's latest entry is for the version the package is made as.
# cmake -DCHANGELOG=path -DVERSION=1.2.0-1 -P check_changelog.cmake
file(READ ${CHANGELOG} changelog)
string(REGEX MATCH "^[^\n]*" top "${changelog}")
string(REPLACE "." "\\." version_pattern "${VERSION}")
if(NOT top MATCHES "^quendral \\(${version_pattern}\\) [a-z-]+; urgency=[a-z]+$")
  message(FATAL_ERROR "The latest entry of ${CHANGELOG} is not for ${VERSION}: ${top}")
endif()
