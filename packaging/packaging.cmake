# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
# Included by the top-level CMakeLists.txt after the oskel-wizard target.
include(GNUInstallDirs)

set(WIZARD_APP_ID org.oskel.wizard)

install(TARGETS oskel-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oskel-wizard)
set(CPACK_PACKAGE_VENDOR "Oskel")
set(CPACK_PACKAGE_CONTACT "Oskel <support@oskel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration wizard for AC electric-vehicle chargers")
set(CPACK_PACKAGE_DESCRIPTION
    "A short series of pages asks how a charger is set up (RFID reader, authentication,\n\
offline charging, current and time limits, Wi-Fi or 3G network, OCPP or SNMP backend)\n\
and saves the answers as the charger's plain-text configuration file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time dependencies are read from the program itself: libc, libstdc++
# and the Qt 6 libraries it links (libqt6widgets6, libqt6gui6, libqt6core6;
# libqt6gui6 also carries the xcb and offscreen platform plugins).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# Fonts with the metrics of the designed faces (Tahoma, Times New Roman).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)

# The package built from this tree installs and its program opens its window.
# Not under the sanitizers: the preloaded probe cannot come before their run-time.
if(BUILD_TESTING AND NOT WIZARD_SANITIZE)
    add_test(NAME installed_package
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/test-installed-package.sh
                     ${CMAKE_BINARY_DIR} $<TARGET_FILE:first_frame_probe>)
    set_tests_properties(installed_package PROPERTIES TIMEOUT 300)
endif()
