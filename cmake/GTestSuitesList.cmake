# Build-time half of GTestSuites.cmake: lists PROGRAM's suites and writes to OUTPUT one CTest test
# for each, named PREFIX<suite>, that runs the suite's tests in WORKING_DIRECTORY.
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests OUTPUT_VARIABLE listing
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(tests "")
set(count 0)
foreach(line IN LISTS lines)
  # A suite's line is its name and a dot, perhaps followed by its parameter's type; the names of
  # its tests follow, indented.
  if(line MATCHES "^([^ ]+)\\.(  #.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    string(APPEND tests
           "add_test([==[${PREFIX}${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
           "set_tests_properties([==[${PREFIX}${suite}]==] PROPERTIES"
           " WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==])\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no suite:\n${listing}")
endif()
file(WRITE "${OUTPUT}" "${tests}")
