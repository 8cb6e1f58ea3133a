# `cpack -G DEB` in the build directory: Flagmill as a Debian package.
#
# The package holds the Program component alone: the program, its menu entry,
# icons, metainfo, manual page and example definitions. The Development
# component (the number field's headers, static libraries and CMake package,
# and its designer plugin) stays out: a user who installs the program needs
# none of it, and the plugin would pull Qt Designer's libraries in as
# dependencies. Other projects install it with cmake --install.
include_guard(GLOBAL)

set(CPACK_PACKAGE_NAME flagmill)
set(CPACK_PACKAGE_VERSION ${FLAGMILL_RELEASE})
set(CPACK_PACKAGE_VENDOR "The Flagmill developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compose and decode 32-bit flag words")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Flagmill shows one 32-bit flag word at once as 32 check boxes and as"
    "decimal, hexadecimal and binary text, kept in step. A definitions file"
    "names the bits by code base and vector group; an example file for Linux"
    "on x86-64 comes with it. On the command line it lists, decodes and"
    "encodes flag words without a window.")
# Packagers set their own; the default is the project's role address, which
# signs the changelog too.
set(FLAGMILL_PACKAGE_MAINTAINER "The Flagmill developers <maintainers@flagmill.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${FLAGMILL_PACKAGE_MAINTAINER}")

# The licence: beside the number field's CMake package, for projects that
# take the field in; and as Debian wants it, with the changelog, in the
# program's documentation directory (both made from the files in the
# repository at build time).
include(GNUInstallDirs)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/ZelBinHexEdit COMPONENT Development)
set(flagmill_doc_dir ${CMAKE_BINARY_DIR}/doc)
add_custom_command(OUTPUT ${flagmill_doc_dir}/copyright
    COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
        -DOUT=${flagmill_doc_dir}/copyright -P ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
    COMMENT "Writing the Debian copyright file" VERBATIM)
# gzip -n -9: no name or time in the header, so the file is the same at every
# build, and the best compression, as Debian asks.
add_custom_command(OUTPUT ${flagmill_doc_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
        -DOUT=${flagmill_doc_dir}/changelog -DPACKAGE=flagmill
        "-DMAINTAINER=${FLAGMILL_PACKAGE_MAINTAINER}"
        -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMAND gzip -n -9 -f ${flagmill_doc_dir}/changelog
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
    COMMENT "Writing the Debian changelog from CHANGELOG.md" VERBATIM)
add_custom_target(flagmill_docs ALL
    DEPENDS ${flagmill_doc_dir}/copyright ${flagmill_doc_dir}/changelog.gz)
install(FILES ${flagmill_doc_dir}/copyright ${flagmill_doc_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/flagmill COMPONENT Program)

set(CPACK_COMPONENTS_ALL Program)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries the binary links come from dpkg-shlibdeps; Qt loads its
# platform plugins at run time, so those are named here: X11's come with
# qt6-qpa-plugins, Wayland's with qt6-wayland. The window lays its controls
# out for Liberation Sans (fonts-liberation2); without it another sans-serif
# font stands in, and the window still works, its captions only wider or
# narrower than their places: so a recommendation.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-liberation2")
# Installed under /usr with DESTDIR, so that the files that name installed
# paths name /usr rather than the staging directory.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageDirectoryModes.cmake)

include(CPack)
