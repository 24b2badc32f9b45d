# tavrel_add_test_suite(NAME SOURCES file... [LIBRARIES target...] [DEFINITIONS def...]
#                       [DEPENDS target...] [PROPERTIES prop value...] [OWN_MAIN])
# One GoogleTest executable linked with the shared test support and the project's warnings,
# its tests discovered one by one for CTest. OWN_MAIN: the sources bring their own main
# (the window's tests need an application object first), which makes a PrivateHome first
# as tavrel_test_main does for the others.
# DEPENDS: programs the tests run, built before the suite.
function(tavrel_add_test_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 suite "OWN_MAIN" ""
                        "SOURCES;LIBRARIES;DEFINITIONS;DEPENDS;PROPERTIES")
  add_executable(${name} ${suite_SOURCES})
  target_compile_definitions(${name} PRIVATE ${suite_DEFINITIONS})
  if(suite_OWN_MAIN)
    set(main GTest::gtest)
  else()
    set(main tavrel_test_main)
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

# tavrel_add_test(NAME name COMMAND program-or-target [arg...])
# add_test for a command that is not a GoogleTest program (a script, a program's --help): it
# runs in a home of its own, HOME and the XDG folders in a scratch folder, as the test
# programs do (tests/support/private_home.sh). A cross build's own programs run under their
# emulator instead, in the stage's own wine prefix.
function(tavrel_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "" "NAME" "COMMAND")
  list(POP_FRONT test_COMMAND program)
  if(TARGET ${program})
    if(CMAKE_CROSSCOMPILING)
      add_test(NAME ${test_NAME} COMMAND ${program} ${test_COMMAND})
      return()
    endif()
    set(program $<TARGET_FILE:${program}>)
  endif()
  add_test(NAME ${test_NAME}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/private_home.sh ${program}
                   ${test_COMMAND})
endfunction()
