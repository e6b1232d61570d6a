# Installing Orbisk as a desktop application: `cmake --install` to any
# prefix puts the program in bin/ and its read-only data in share/orbisk/,
# where the program finds it relative to its own folder; the desktop entry,
# icons, AppStream data, manual page and licence go where the freedesktop
# and Debian conventions expect them.  `make package` builds the .deb.

# ---- one version number: --version, the About box, the package ----------
configure_file(${CMAKE_SOURCE_DIR}/cmake/version.h.in
               ${CMAKE_BINARY_DIR}/generated/orbisk_version.h @ONLY)
target_include_directories(orbisk_base PUBLIC ${CMAKE_BINARY_DIR}/generated)

# Directories are made world-readable whatever the umask of the installer.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# ---- files made from the sources at build time -------------------------------
set(ORBISK_DIST ${CMAKE_SOURCE_DIR}/dist)
set(ORBISK_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
configure_file(${ORBISK_DIST}/org.orbisk.Orbisk.metainfo.xml.in
               ${ORBISK_DIST_OUT}/org.orbisk.Orbisk.metainfo.xml @ONLY)
configure_file(${ORBISK_DIST}/changelog.in ${ORBISK_DIST_OUT}/changelog @ONLY)
# The manual page's lists of reports, graphs and movies and the shell
# completion scripts are written by the program from its command registry.
add_custom_command(
  OUTPUT ${ORBISK_DIST_OUT}/orbisk.1
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:orbisk> -DARGS=--man-lists
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/docs/orbisk.1.in -DOUTPUT=${ORBISK_DIST_OUT}/orbisk.1
          -DPROJECT_VERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/program_output.cmake
  DEPENDS orbisk ${CMAKE_SOURCE_DIR}/docs/orbisk.1.in ${CMAKE_SOURCE_DIR}/cmake/program_output.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
foreach(shell bash zsh)
  add_custom_command(
    OUTPUT ${ORBISK_DIST_OUT}/orbisk.${shell}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:orbisk> "-DARGS=--completion;${shell}"
            -DOUTPUT=${ORBISK_DIST_OUT}/orbisk.${shell}
            -P ${CMAKE_SOURCE_DIR}/cmake/program_output.cmake
    DEPENDS orbisk ${CMAKE_SOURCE_DIR}/cmake/program_output.cmake
    COMMENT "Writing the ${shell} completion"
    VERBATIM)
endforeach()
# Compressed without a time stamp, so that two builds give the same bytes.
set(ORBISK_COMPRESSED)
foreach(name orbisk.1 changelog)
  add_custom_command(
    OUTPUT ${ORBISK_DIST_OUT}/${name}.gz
    COMMAND gzip -9 -n -k -f ${ORBISK_DIST_OUT}/${name}
    DEPENDS ${ORBISK_DIST_OUT}/${name}
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND ORBISK_COMPRESSED ${ORBISK_DIST_OUT}/${name}.gz)
endforeach()
add_custom_target(orbisk_dist ALL DEPENDS ${ORBISK_COMPRESSED} ${ORBISK_DIST_OUT}/orbisk.bash
                                          ${ORBISK_DIST_OUT}/orbisk.zsh)

# ---- what is installed ---------------------------------------------------------
# The fixed bin/ and share/orbisk/ pair is what the program looks for.
install(TARGETS orbisk RUNTIME DESTINATION bin)
install(TARGETS orbisk_pictures RUNTIME DESTINATION lib/orbisk)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/orbisk
        PATTERN README.md EXCLUDE PATTERN *LICENSE* EXCLUDE)
install(FILES ${ORBISK_DIST}/org.orbisk.Orbisk.desktop DESTINATION share/applications)
install(FILES ${ORBISK_DIST_OUT}/org.orbisk.Orbisk.metainfo.xml DESTINATION share/metainfo)
install(FILES ${ORBISK_DIST}/icons/orbisk.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME org.orbisk.Orbisk.svg)
foreach(size 48 128 256)
  install(FILES ${ORBISK_DIST}/icons/orbisk-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME org.orbisk.Orbisk.png)
endforeach()
install(FILES ${ORBISK_DIST_OUT}/orbisk.1.gz DESTINATION share/man/man1)
install(FILES ${ORBISK_DIST_OUT}/orbisk.bash DESTINATION share/bash-completion/completions
        RENAME orbisk)
install(FILES ${ORBISK_DIST_OUT}/orbisk.zsh DESTINATION share/zsh/vendor-completions
        RENAME _orbisk)
# The licences of the program and of its data, in Debian's machine-readable
# form, and the history; the data sources' notes beside them.
install(FILES ${ORBISK_DIST}/copyright ${ORBISK_DIST_OUT}/changelog.gz
        DESTINATION share/doc/orbisk)
install(FILES ${CMAKE_SOURCE_DIR}/data/README.md DESTINATION share/doc/orbisk
        RENAME data-sources.md)
install(FILES ${CMAKE_SOURCE_DIR}/data/d3-celestial-LICENSE.txt DESTINATION share/doc/orbisk)

# ---- the Debian package: make package ------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbisk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The Orbisk developers <maintainers@orbisk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop astronomy workbench")
# The extended description; the synopsis line is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "For an observing site and a date, month, year or range of years Orbisk
computes where the Sun, the Moon, the planets, Jupiter's four large moons and
the bright stars stand and when things happen: rising and setting, twilight,
phases, seasons, eclipses, apsides, conjunctions and oppositions, meteor
showers and Easter. It shows the results as text reports, graphs and movies,
prints them and keeps a database of cities. The same reports, graphs and movie
frames are available from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links are computed by dpkg-shlibdeps; the Qt
# platform plugins are loaded at run time, so no link names their package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
include(CPack)
