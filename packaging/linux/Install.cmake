# SPDX-License-Identifier: GPL-3.0-or-later
# Installing on a Linux desktop, and the Debian package built from it:
#
#   cmake --build build && cmake --install build [--prefix DIR]
#   cd build && cpack -G DEB          # simillon_<version>_<arch>.deb, installed under /usr
#
# The executable goes on the PATH; the files it reads from its program folder (both
# databanks and the disclaimer page's documents) go read-only into DATADIR/simillon, from
# which the installed program fills the user's own program folder on start (see
# src/shell/ProgramFolder.h). The menu entry, the icon and the AppStream data go where
# the desktop and its software centre look for them.
include(GNUInstallDirs)

set(SIMILLON_APP_ID org.example.Simillon)
set(SIMILLON_DATA_INSTALL_DIR "${CMAKE_INSTALL_DATADIR}/simillon")
set(SIMILLON_PACKAGING_DIR "${CMAKE_CURRENT_LIST_DIR}")

# The program finds its data folder relative to its own folder, as installed here.
file(RELATIVE_PATH SIMILLON_INSTALLED_DATA
    "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/simillon")
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/shell/ProgramFolder.cpp
    TARGET_DIRECTORY simillon_ui
    PROPERTIES COMPILE_DEFINITIONS "SIMILLON_INSTALLED_DATA=\"${SIMILLON_INSTALLED_DATA}\"")

# The parts loaded when first needed lie in a folder of their own in the library folder;
# the program finds it relative to its own folder.
set(SIMILLON_MODULES simillon-sqlite simillon-printing)
file(RELATIVE_PATH SIMILLON_MODULES_FROM_PROGRAM
    "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/simillon")
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/Modules.cpp TARGET_DIRECTORY simillon_core
    APPEND PROPERTY COMPILE_DEFINITIONS "SIMILLON_MODULES_FROM_PROGRAM=\"${SIMILLON_MODULES_FROM_PROGRAM}\"")

# Qt and the C++ runtime come from the system: no run path into the build or beside it.
set_target_properties(simillon ${SIMILLON_MODULES} PROPERTIES INSTALL_RPATH "")
install(TARGETS simillon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS ${SIMILLON_MODULES} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/simillon NAMELINK_SKIP)

# What the program reads from its program folder, as built: the databanks from the
# generated folder (checked by the build), the documents from content/documents.
install(FILES
        ${SIMILLON_GENERATED_DIR}/Homeopathy.mdb
        ${SIMILLON_GENERATED_DIR}/HomeoAfflictions.mdb
        ${CMAKE_SOURCE_DIR}/content/documents/Disclaim.rtf
        ${CMAKE_SOURCE_DIR}/content/documents/CopyLiab.rtf
        ${CMAKE_SOURCE_DIR}/content/documents/Privacy.rtf
    DESTINATION ${SIMILLON_DATA_INSTALL_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The program icon is the one the about page shows.
install(FILES ${CMAKE_SOURCE_DIR}/content/pictures/simillon-icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME simillon.svg)
install(FILES ${SIMILLON_PACKAGING_DIR}/${SIMILLON_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SIMILLON_PACKAGING_DIR}/${SIMILLON_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SIMILLON_PACKAGING_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/simillon)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME simillon)
set(CPACK_PACKAGE_VENDOR Korvalis)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Korvalis <support@simillon.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reference on homeopathic remedies and natural health")
set(CPACK_PACKAGE_DESCRIPTION
    "Simillon is a desktop reference on natural remedies for lay people: a
homeopathic materia medica, an afflictions databank that names the remedies
traditionally used for each complaint, a search over both, body-system pages,
a tissue-salt advisor and a tongue indicator, with printing and text export.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://simillon.example.org/")
# The Qt 6 runtime: the modules it links, the SQLite driver and the SVG plugins it loads
# at run time (which no library look-up finds), and the faces its pages are set in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6sql6-sqlite (>= 6.4), libqt6svg6 (>= 6.4), libqt6printsupport6 (>= 6.4), fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins")
# Without it the program runs on Wayland desktops through XWayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")
# The C and C++ runtimes at the versions the build needs, where dpkg-shlibdeps can tell.
find_program(SIMILLON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(SIMILLON_DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6, libstdc++6")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
