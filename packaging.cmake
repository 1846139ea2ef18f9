# `cpack -G DEB` in the build folder makes the Debian package. Its dependencies on the Qt 6
# libraries are worked out from the installed programs by dpkg-shlibdeps; the platform plugins
# are loaded at run time, where dpkg-shlibdeps cannot see them, so they are named here.
set(CPACK_PACKAGE_NAME quendral)
set(CPACK_PACKAGE_VENDOR "Tovrask")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop front end of a home-built SWR antenna analyser")
# The extended description's lines stay within the 80 columns of a Debian control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quendral sweeps an antenna from 0 to 60 MHz with a home-built analyser on\n"
    "a serial line and draws the SWR curve, keeps sweeps as files, and computes\n"
    "stub lengths. quendral-sweep sweeps without a display, for scripts and cron,\n"
    "and writes sweep files, CSV and JSON. quendral-sim serves a simulated\n"
    "analyser on a pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are stripped in the staging folder, as Debian strips them (packaging/strip.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_QUENDRAL_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/packaging/strip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quendral maintainers <maintainers@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Made as Debian release 1 of the program's version: packaging/changelog's latest entry names the
# same, which a test checks.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

# The package's own documents, /usr/share/doc/quendral/copyright (machine-readable) and
# changelog.Debian.gz, and what lintian is to pass over in it, go into the package only: they are the component "debian", which a plain
# `cmake --install` leaves out and cpack installs beside everything else.
find_program(QUENDRAL_GZIP gzip REQUIRED)
set(debian_docs ${CMAKE_CURRENT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${debian_docs}/changelog.Debian.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog changelog.Debian
                   COMMAND ${QUENDRAL_GZIP} -9nf changelog.Debian
                   DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
                   WORKING_DIRECTORY ${debian_docs}
                   COMMENT "Compressing the Debian changelog" VERBATIM)
add_custom_target(quendral-debian-docs ALL DEPENDS ${debian_docs}/changelog.Debian.gz)
install(FILES packaging/copyright ${debian_docs}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides RENAME ${CPACK_PACKAGE_NAME}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS ${CMAKE_BINARY_DIR} ${PROJECT_NAME} ALL /
                                 ${CMAKE_BINARY_DIR} ${PROJECT_NAME} debian /)
if(BUILD_TESTING)
  add_test(NAME package_changelog
           COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
                   -DVERSION=${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/packaging/check_changelog.cmake)
endif()

include(CPack)
