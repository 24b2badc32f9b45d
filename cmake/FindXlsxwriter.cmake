# libxlsxwriter, which writes tavrel-fit's summary workbooks: Debian's libxlsxwriter-dev on
# Linux, the static library scripts/build-windows-libs makes on Windows, built over the same
# minizip the workbook reader links, which it then needs at link time. Defines
# Xlsxwriter::Xlsxwriter.
find_path(Xlsxwriter_INCLUDE_DIR xlsxwriter.h)
find_library(Xlsxwriter_LIBRARY xlsxwriter)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xlsxwriter REQUIRED_VARS Xlsxwriter_LIBRARY
                                                          Xlsxwriter_INCLUDE_DIR)
if(Xlsxwriter_FOUND AND NOT TARGET Xlsxwriter::Xlsxwriter)
  add_library(Xlsxwriter::Xlsxwriter UNKNOWN IMPORTED)
  set_target_properties(Xlsxwriter::Xlsxwriter PROPERTIES
    IMPORTED_LOCATION ${Xlsxwriter_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${Xlsxwriter_INCLUDE_DIR})
  if(WIN32)
    find_package(Minizip REQUIRED)
    set_property(TARGET Xlsxwriter::Xlsxwriter PROPERTY INTERFACE_LINK_LIBRARIES
                 Minizip::Minizip)
  endif()
endif()
mark_as_advanced(Xlsxwriter_INCLUDE_DIR Xlsxwriter_LIBRARY)
