# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
# Included by the top-level CMakeLists.txt after the oskel-wizard target.
set(WIZARD_APP_ID org.oskel.wizard)

install(TARGETS oskel-wizard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program's parts, where the program looks for them (WIZARD_PARTS_DIR).
set(wizard_parts oskel-wizard-window oskel-wizard-modes oskel-wizard-workbook)
install(TARGETS ${wizard_parts} LIBRARY DESTINATION ${WIZARD_PARTS_DIR})
# Stripping keeps the compilers' notes in .comment, which an installed program
# does not need (Debian's own packaging removes them too).
if(CMAKE_OBJCOPY)
    set(installed ${CMAKE_INSTALL_BINDIR}/oskel-wizard)
    foreach(part ${wizard_parts})
        list(APPEND installed ${WIZARD_PARTS_DIR}/${part}.so)
    endforeach()
    foreach(file ${installed})
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\"
                          COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same drawn at 256 pixels, for desktops and a Qt without its SVG plugin.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The configuration file's MIME type, by its name.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${WIZARD_APP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The manual page and the changelog compressed as Debian wants them (gzip -9n:
# no name, no time stamp, so that the package builds the same every time).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(WIZARD_GZIPPED ${CMAKE_BINARY_DIR}/gzipped)
foreach(file oskel-wizard.1 changelog)
    add_custom_command(OUTPUT ${WIZARD_GZIPPED}/${file}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${WIZARD_GZIPPED}
        COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_CURRENT_LIST_DIR}/${file} > ${WIZARD_GZIPPED}/${file}.gz
        DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${file} VERBATIM)
endforeach()
add_custom_target(gzipped_documents ALL
    DEPENDS ${WIZARD_GZIPPED}/oskel-wizard.1.gz ${WIZARD_GZIPPED}/changelog.gz)
# Built with the program, so that a tree that built only the program (./run)
# installs and packages.
add_dependencies(oskel-wizard gzipped_documents)
install(FILES ${WIZARD_GZIPPED}/oskel-wizard.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${WIZARD_GZIPPED}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/copyright
              ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/command-line.md ${CMAKE_SOURCE_DIR}/docs/answers.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME oskel-wizard)

# Shell completion, where each shell looks for it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/completions/oskel-wizard.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME oskel-wizard)
# zsh: a package (prefix /usr) puts its completion among the vendor
# completions; any other prefix has zsh's own folder for local functions,
# which Debian's zsh searches under /usr/local. Chosen when installing, since
# `cmake --install --prefix` may name another prefix than the build's.
install(CODE "
    if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(zsh_completions vendor-completions)
    else()
        set(zsh_completions site-functions)
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/zsh/\${zsh_completions}\"
         TYPE FILE FILES \"${CMAKE_CURRENT_LIST_DIR}/completions/_oskel-wizard\")")
install(FILES ${CMAKE_CURRENT_LIST_DIR}/completions/oskel-wizard.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)

# Installed straight into its prefix, the MIME type and the desktop entry
# join the prefix's MIME database and "Open with" cache at once, as a
# package's triggers bring them into the system's. A staged install (DESTDIR:
# a package's build, cpack) leaves both to the package's triggers.
install(CODE "
    if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
        set(data \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
        find_program(update_mime update-mime-database)
        if(update_mime)
            message(STATUS \"Updating: \${data}/mime\")
            execute_process(COMMAND \"\${update_mime}\" \"\${data}/mime\" RESULT_VARIABLE failed)
        endif()
        if(NOT update_mime OR failed)
            message(WARNING \"The configuration file's MIME type is known once this runs: \"
                            \"update-mime-database \${data}/mime\")
        endif()
        find_program(update_desktop update-desktop-database)
        if(update_desktop)
            message(STATUS \"Updating: \${data}/applications/mimeinfo.cache\")
            execute_process(COMMAND \"\${update_desktop}\" -q \"\${data}/applications\")
        endif()
    endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME oskel-wizard)
set(CPACK_PACKAGE_VENDOR "Oskel")
set(CPACK_PACKAGE_CONTACT "Oskel <support@oskel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Configuration wizard for AC electric-vehicle chargers")
# Lines of at most 80 characters, as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION
    "A short series of pages asks how a charger is set up (RFID reader,\n\
authentication, offline charging, current and time limits, Wi-Fi or 3G\n\
network, OCPP or SNMP backend) and saves the answers as the charger's\n\
plain-text configuration file. The same checks run from the command line\n\
for answers files and whole fleets from a spreadsheet.")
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
# Fonts with the metrics of the designed faces (Times New Roman: Liberation
# Serif; Tahoma: Wine's, which the program adds from its installed path), and
# Qt's Wayland platform plugin, so that the window runs natively on a Wayland
# desktop (without it Qt falls back to XWayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-wine, fonts-dejavu-core, qt6-wayland")
include(CPack)

# The package built from this tree installs and its program opens its window.
# Not under the sanitizers: the preloaded probe cannot come before their run-time.
if(BUILD_TESTING AND NOT WIZARD_SANITIZE)
    add_test(NAME installed_package
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/test-installed-package.sh
                     ${CMAKE_BINARY_DIR} $<TARGET_FILE:first_frame_probe>)
    set_tests_properties(installed_package PROPERTIES TIMEOUT 300 LABELS "process;slow")
endif()

# `cmake --install --prefix` into a fresh prefix: its MIME database and zsh
# completion, with nothing run afterwards.
if(BUILD_TESTING)
    add_test(NAME install_prefix
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/test-install-prefix.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(install_prefix PROPERTIES TIMEOUT 300)
endif()

# The program's options, the manual page and the completions agree both ways;
# the bash completion completes as typed on a terminal.
if(BUILD_TESTING)
    add_test(NAME documented_options
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/test-documented-options.sh
                     $<TARGET_FILE:oskel-wizard>)
    add_test(NAME bash_completion
             COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/test-bash-completion.py
                     ${CMAKE_CURRENT_LIST_DIR}/completions/oskel-wizard.bash)
    set_tests_properties(documented_options PROPERTIES LABELS process)
    set_tests_properties(bash_completion PROPERTIES TIMEOUT 120 LABELS process)
endif()
