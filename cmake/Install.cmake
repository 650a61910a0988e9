# Installation in the standard places and the Debian package (CPack).
include(GNUInstallDirs)

set(MIMBELO_APP_ID de.mimbelo.Mimbelo)
set(MIMBELO_VERSION 1.0.0)
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

# The version --version prints, and the window's icon when the desktop's icon
# theme has none (a run from the build tree).
target_compile_definitions(mimbelo_host PRIVATE MIMBELO_VERSION="${MIMBELO_VERSION}")
qt_add_resources(mimbelo "icon" PREFIX "/icons" BASE ${PACKAGING_DIR}/icons
  FILES ${PACKAGING_DIR}/icons/${MIMBELO_APP_ID}.svg)

install(TARGETS mimbelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PACKAGING_DIR}/${MIMBELO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${MIMBELO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_DIR}/icons/${MIMBELO_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG icon sizes, rendered from the SVG at build time.
add_executable(mimbelo_render_icon ${PACKAGING_DIR}/render_icon.cpp)
target_link_libraries(mimbelo_render_icon PRIVATE Qt6::Gui Qt6::Svg)
set(ICON_PNGS)
foreach(size 16 22 24 32 48 64 128 256 512)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${MIMBELO_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND mimbelo_render_icon ${PACKAGING_DIR}/icons/${MIMBELO_APP_ID}.svg ${png} ${size}
    DEPENDS mimbelo_render_icon ${PACKAGING_DIR}/icons/${MIMBELO_APP_ID}.svg
    COMMENT "Rendering the ${size}px app icon")
  list(APPEND ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian's documentation files: the copyright and the compressed changelog.
set(CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/changelog > ${CHANGELOG_GZ}
  DEPENDS ${PACKAGING_DIR}/changelog)

set(MANPAGE_GZ ${CMAKE_BINARY_DIR}/packaging/mimbelo.1.gz)
add_custom_command(OUTPUT ${MANPAGE_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${GZIP} -9nc ${PACKAGING_DIR}/mimbelo.1 > ${MANPAGE_GZ}
  DEPENDS ${PACKAGING_DIR}/mimbelo.1)
install(FILES ${MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_DIR}/copyright ${CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mimbelo)
add_custom_target(mimbelo_install_files ALL DEPENDS ${ICON_PNGS} ${CHANGELOG_GZ} ${MANPAGE_GZ})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mimbelo)
set(CPACK_PACKAGE_VERSION ${MIMBELO_VERSION})
set(CPACK_PACKAGE_VENDOR Mimbelo)
set(CPACK_PACKAGE_CONTACT "Mimbelo Team <team@mimbelo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "health diary and day planner for parents of young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mimbelo keeps a child's health diary (appointments, vaccinations, allergies,\n\
medicines, fever readings with a curve), a day planner and each child's\n\
milestones, all in one file on the device, with a complete backup of the\n\
data and its pictures that can be restored. Its user interface is German.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links, found by dpkg-shlibdeps; the media plugins
# that Qt Multimedia loads at run time are not among them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good")
# xdg-email hands mail drafts to the mail program (without it the parent is
# told where the draft lies); Qt's German texts translate the desktop's file
# dialog; Qt's image plugins read WebP photos (the photo dialog offers only
# the formats that can be read).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
