# `cpack -G DEB`: one Debian package with the programs, the driver and our VISA library, the
# headers and the desktop files. Its dependencies come from the binaries (dpkg-shlibdeps), which
# look up our own libraries in the build tree.
set(CPACK_PACKAGE_NAME k2260-sfp)
set(CPACK_PACKAGE_VENDOR "Corvena Systems")
set(CPACK_PACKAGE_CONTACT "Corvena Systems <support@corvena.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "soft front panel of the Corvena K2260 arbitrary, sweep and function generator")
set(CPACK_PACKAGE_DESCRIPTION
    "The front panel of the Corvena K2260 VXI arbitrary, sweep and function generator and its
K2261 summing amplifier (Qt 6), with the K2260 driver library and its C header, a VISA library
for raw SCPI sockets and mapped GPIB and VXI resources, and k2260-sim, a simulator of the
instrument.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
# The waveform builder loads these when it first reads a sound file or a formula, so the
# binaries do not name them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsndfile1, libmuparser2v5")
# The dialogs are laid out for these faces; without them Qt takes whatever sans face is there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation | fonts-dejavu-core")
include(CPack)
