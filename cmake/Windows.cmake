# What every Windows build of the project shares: the wide (UTF-16) API without the min/max
# macros, executables that need no DLLs of the compiler's own, and a version resource.
if(NOT WIN32)
  function(tavrel_windows_resources)
  endfunction()
  return()
endif()

add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN)
# Console programs carry the GCC runtime inside (-static), so tavrel-fit.exe runs from the
# zip alone. The window links it as DLLs, the same ones Qt's DLLs use, which the zip carries.
add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:WIN32_EXECUTABLE>>>:-static>)
# expat and zlib are linked as static libraries too (scripts/build-windows-libs), so no
# program needs a DLL of theirs: expat's header must then not declare its functions as
# imported from one, and FindZLIB must take libz.a over the import library of zlib1.dll.
add_compile_definitions(XML_STATIC)
set(ZLIB_USE_STATIC_LIBS ON)

# Adds the icon, the version (from project(VERSION)) and the application manifest to an
# executable.
function(tavrel_windows_resources target description)
  set(TAVREL_RESOURCE_ICON ${PROJECT_SOURCE_DIR}/src/resources/tavrel.ico)
  set(TAVREL_RESOURCE_DESCRIPTION "${description}")
  set(TAVREL_RESOURCE_NAME ${target})
  set(TAVREL_RESOURCE_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/src/resources/tavrel.manifest.in
                 ${TAVREL_RESOURCE_MANIFEST} @ONLY)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/src/resources/version.rc.in ${rc} @ONLY)
  # windres reads the icon and the manifest, which CMake does not scan for.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
                              "${TAVREL_RESOURCE_ICON};${TAVREL_RESOURCE_MANIFEST}")
  target_sources(${target} PRIVATE ${rc})
endfunction()
