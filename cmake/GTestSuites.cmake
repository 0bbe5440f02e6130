# Registers one CTest test for each GoogleTest suite of a test program.
#
#   include(${CMAKE_SOURCE_DIR}/cmake/GTestSuites.cmake)
#   gtest_suites_as_tests(TARGET PREFIX)
#
# At build time the program lists its tests; each suite becomes the test PREFIX<suite>, running
# that suite's tests in one process. A process of the sanitized test program costs more to start
# than most suites take to run, so one per test kept two cores busy starting processes.
function(gtest_suites_as_tests target prefix)
  set(suites "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D "PROGRAM=$<TARGET_FILE:${target}>" -D "PREFIX=${prefix}"
            -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -D "OUTPUT=${suites}"
            -P "${CMAKE_SOURCE_DIR}/cmake/GTestSuitesList.cmake"
    BYPRODUCTS "${suites}"
    VERBATIM)
  # Until the program is built there is no list: a test that says so stands in for the suites.
  file(WRITE "${include}"
       "if(EXISTS [==[${suites}]==])\n"
       "  include([==[${suites}]==])\n"
       "else()\n"
       "  add_test([==[${prefix}NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include}")
endfunction()
