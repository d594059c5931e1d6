# What `cmake --install` puts beside the two programs, and how `cpack -G DEB`
# turns the installed tree into a Debian package. The programs themselves and
# the help file are installed by their own directories (src/app, tools/render).

# The desktop entry and the icons let menus and launchers show Zarn; the icon
# name "zarn" is looked up in the hicolor theme, one picture per size so no
# desktop has to scale one blurrily.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zarn.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN ITEMS 16 32 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/src/res/images/zarn${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zarn.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/zarn-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Every program `cmake --install` copies out of the build tree. scripts/run.sh
# builds this target, so an install right after it finds all of them; a new
# installed program is added here.
add_custom_target(zarn_installed)
add_dependencies(zarn_installed zarn zarn-render)

set(CPACK_PACKAGE_NAME zarn)
set(CPACK_PACKAGE_VENDOR "Zarn developers")
set(CPACK_PACKAGE_CONTACT "Zarn developers <zarn@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop explorer of the logistic map")
# One paragraph in lines short enough for package managers to show as written.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Zarn draws the orbits of x <- a*x*(1-x) against their index n and the"
  "bifurcation diagram of a whole range of a, with zoom, history, printing"
  "and PDF output. The package also holds zarn-render, which draws the same"
  "pictures to PNG files without a window, for scripts and figures.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zarn)
# Debug information stays in the build tree; the package gets stripped programs.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries are found from the programs' own links by dpkg-shlibdeps;
# the Japanese font is only loaded at run time, so it must be named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Qt's own dialog buttons in Japanese; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
