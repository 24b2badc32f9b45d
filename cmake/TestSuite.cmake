# tavrel_add_test_suite(NAME SOURCES file... [LIBRARIES target...] [DEFINITIONS def...]
#                       [DEPENDS target...] [PROPERTIES prop value...] [OWN_MAIN])
# One GoogleTest executable linked with the shared test support and the project's warnings,
# its tests discovered one by one for CTest. OWN_MAIN: the sources bring their own main
# (the window's tests need an application object first); otherwise GoogleTest's main.
# DEPENDS: programs the tests run, built before the suite.
function(tavrel_add_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 suite "OWN_MAIN" ""
                        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
  add_executable(${name} ${suite_SOURCES})
  target_compile_definitions(${name} PRIVATE ${suite_DEFINITIONS})
  if(suite_OWN_MAIN)
    set(main GTest::gtest)
  else()
    set(main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${suite_LIBRARIES} tavrel_test_support tavrel_warnings
                                        ${main})
  if(suite_DEPENDS)
    add_dependencies(${name} ${suite_DEPENDS})
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Under wine starting a process costs far more than a test case: one CTest test per
    # executable, and no run of the executables while building.
    # A hang fails the test instead of holding the stage: whole programs take seconds.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    if(suite_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${suite_PROPERTIES})
    endif()
  elseif(suite_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${suite_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
