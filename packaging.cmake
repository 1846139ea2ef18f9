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
    "stub lengths. quendral-sim serves a simulated analyser on a pseudo-terminal.")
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
include(CPack)
