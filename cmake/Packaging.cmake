# `cmake --install` lays the window, tavrel-fit and their documents out as a Linux desktop
# program expects them; CPack turns that installation into the Debian package (`make package`).
include(GNUInstallDirs)

set(TAVREL_APP_ID org.tavrel.Tavrel)
set(TAVREL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tavrel)
set(TAVREL_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
# Compressed manual pages and changelog, made during the build so that installing copies only.
set(TAVREL_PACKAGE_FILES ${PROJECT_BINARY_DIR}/package-files)
file(MAKE_DIRECTORY ${TAVREL_PACKAGE_FILES})
# Installed folders are world-readable whatever the umask of the one who builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The manual page of tavrel-fit is made from its own --help, so the two cannot drift apart.
find_program(TAVREL_HELP2MAN help2man)
find_program(TAVREL_GZIP gzip)
# The workbench's icon at the fixed sizes menus and file managers ask for, drawn from its SVG.
find_program(TAVREL_RSVG_CONVERT rsvg-convert)
if(NOT TAVREL_HELP2MAN OR NOT TAVREL_GZIP OR NOT TAVREL_RSVG_CONVERT)
  message(STATUS "Manual pages and `make package` need help2man, gzip and rsvg-convert (scripts/install-deps package)")
  return()
endif()

# Copies SOURCE to TAVREL_PACKAGE_FILES/NAME.gz, compressed the way Debian wants it (best
# ratio, no name or time stamp, so that two builds give the same bytes).
function(tavrel_gzipped_copy source name)
  set(copy ${TAVREL_PACKAGE_FILES}/${name})
  add_custom_command(
    OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
    COMMAND ${TAVREL_GZIP} -9nf ${copy}
    DEPENDS ${source}
    VERBATIM)
endfunction()

add_custom_command(
  OUTPUT ${TAVREL_PACKAGE_FILES}/tavrel-fit.1.gz
  COMMAND ${TAVREL_HELP2MAN} --no-info --section 1
          --include ${TAVREL_PACKAGING_DIR}/linux/tavrel-fit.h2m
          --name "fit the tortuosity factor of a specimen to its measured diffusion profile"
          --output ${TAVREL_PACKAGE_FILES}/tavrel-fit.1 $<TARGET_FILE:tavrel-fit>
  COMMAND ${TAVREL_GZIP} -9nf ${TAVREL_PACKAGE_FILES}/tavrel-fit.1
  DEPENDS tavrel-fit ${TAVREL_PACKAGING_DIR}/linux/tavrel-fit.h2m
  COMMENT "Writing the manual page of tavrel-fit from its --help"
  VERBATIM)
add_custom_command(
  OUTPUT ${TAVREL_PACKAGE_FILES}/tavrel-workbench.1.gz
  COMMAND ${TAVREL_HELP2MAN} --no-info --section 1
          --include ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.h2m
          --name "fit the tortuosity factor of a series of specimens in a window"
          --output ${TAVREL_PACKAGE_FILES}/tavrel-workbench.1 $<TARGET_FILE:tavrel-workbench>
  COMMAND ${TAVREL_GZIP} -9nf ${TAVREL_PACKAGE_FILES}/tavrel-workbench.1
  DEPENDS tavrel-workbench ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.h2m
  COMMENT "Writing the manual page of tavrel-workbench from its --help"
  VERBATIM)
# The changelog, the metadata and the window's manual page carry the version and the release
# date given in CMakeLists.txt: they are made into the build tree from their files in
# packaging/, and the package is made from those copies.
if(NOT TAVREL_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "TAVREL_RELEASE_DATE is ${TAVREL_RELEASE_DATE}, not YYYY-MM-DD")
endif()
set(year ${CMAKE_MATCH_1})
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
math(EXPR month_index "${month} - 1")
set(month_names January February March April May June July August September October November
                December)
list(GET month_names ${month_index} month_name)
string(SUBSTRING ${month_name} 0 3 month_abbreviation)
# The day of the week, which the changelog states and Debian's tools check (Sakamoto's rule).
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
list(GET month_offsets ${month_index} month_offset)
set(weekday_year ${year})
if(month LESS 3)
  math(EXPR weekday_year "${year} - 1")
endif()
math(EXPR weekday
     "(${weekday_year} + ${weekday_year} / 4 - ${weekday_year} / 100 + ${weekday_year} / 400 + ${month_offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
list(GET weekday_names ${weekday} weekday_name)
string(SUBSTRING ${TAVREL_RELEASE_DATE} 8 2 day_text)
set(TAVREL_RELEASE_TIME # as in a Debian changelog: "Tue, 15 Dec 2026 10:00:00 +0000"
    "${weekday_name}, ${day_text} ${month_abbreviation} ${year} 10:00:00 +0000")
set(TAVREL_RELEASE_MONTH "${month_name} ${year}") # as in a manual page: "December 2026"
set(TAVREL_VERSIONED_FILES ${PROJECT_BINARY_DIR}/packaging)
foreach(file linux/${TAVREL_APP_ID}.metainfo.xml linux/tavrel.1 debian/changelog)
  configure_file(${TAVREL_PACKAGING_DIR}/${file} ${TAVREL_VERSIONED_FILES}/${file} @ONLY)
endforeach()

tavrel_gzipped_copy(${TAVREL_VERSIONED_FILES}/linux/tavrel.1 tavrel.1)
tavrel_gzipped_copy(${TAVREL_VERSIONED_FILES}/debian/changelog changelog)
set(TAVREL_WORKBENCH_ICON_SIZES 48 128 256)
set(workbench_icons)
foreach(size ${TAVREL_WORKBENCH_ICON_SIZES})
  set(icon ${TAVREL_PACKAGE_FILES}/icons/${size}/tavrel-workbench.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVREL_PACKAGE_FILES}/icons/${size}
    COMMAND ${TAVREL_RSVG_CONVERT} --width ${size} --height ${size}
            --output ${icon} ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.svg
    DEPENDS ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.svg
    VERBATIM)
  list(APPEND workbench_icons ${icon})
endforeach()
add_custom_target(package-files ALL
  DEPENDS ${TAVREL_PACKAGE_FILES}/tavrel-fit.1.gz ${TAVREL_PACKAGE_FILES}/tavrel.1.gz
          ${TAVREL_PACKAGE_FILES}/changelog.gz ${TAVREL_PACKAGE_FILES}/tavrel-workbench.1.gz
          ${workbench_icons})

install(TARGETS tavrel tavrel-fit tavrel-workbench RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${TAVREL_PACKAGE_FILES}/tavrel.1.gz ${TAVREL_PACKAGE_FILES}/tavrel-fit.1.gz
              ${TAVREL_PACKAGE_FILES}/tavrel-workbench.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The window finds this copy through ../share/doc/tavrel/ from its own folder.
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/manual.pdf ${TAVREL_PACKAGING_DIR}/debian/copyright
              ${TAVREL_PACKAGE_FILES}/changelog.gz
        DESTINATION ${TAVREL_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${TAVREL_DOC_DIR}/examples)
install(FILES ${TAVREL_PACKAGING_DIR}/linux/${TAVREL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TAVREL_PACKAGING_DIR}/linux/${TAVREL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${TAVREL_VERSIONED_FILES}/linux/${TAVREL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
# The workbench: its menu entry, which offers it for projects, CSV files and workbooks; the
# type of its project files (*.tavrel), for the file manager's "Open with"; its icon.
install(FILES ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/mime/packages)
install(FILES ${TAVREL_PACKAGING_DIR}/linux/tavrel-workbench.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
foreach(size ${TAVREL_WORKBENCH_ICON_SIZES})
  install(FILES ${TAVREL_PACKAGE_FILES}/icons/${size}/tavrel-workbench.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavrel developers")
set(CPACK_PACKAGE_CONTACT "The Tavrel developers <tavrel@example.org>")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tavrel_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The synopsis line is the project's description; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavrel reads the concentration profile that a diffusion experiment left in a
specimen of two halves (one at concentration 1, one at 0), simulates the
one-dimensional diffusion of NaCl or CaCl2 for trial tortuosity factors, finds
the factor that fits by golden-section search, draws the measured and the
simulated profiles while it searches, and writes the fitted profile as CSV.
.
The package holds the window (tavrel, with a desktop menu entry), the
workbench (tavrel-workbench), which fits a series of specimens and saves it as
a project, and the command line tavrel-fit, which fits one file or a batch.")
# The Qt and C++ libraries the programs link against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The manual button opens the PDF through xdg-open; the window's labels are Japanese; Qt's own
# dialogs and buttons in the workbench follow the system's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "xdg-utils, fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
# The package's tests (tests/system/package) are registered only with these rules.
set(TAVREL_PACKAGING ON)
