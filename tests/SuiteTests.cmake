# Included by ctest (TEST_INCLUDE_FILES) with QB_SUITE_EXE and QB_SUITE_ENV set: lists the
# executable's test suites and adds one test per suite, so that a process starts once per suite
# rather than once per test case (a sanitized process takes about a second to start).
get_filename_component(qb_suite_exe_name "${QB_SUITE_EXE}" NAME)
if(NOT EXISTS "${QB_SUITE_EXE}")
    add_test(${qb_suite_exe_name}_NOT_BUILT ${qb_suite_exe_name}_NOT_BUILT)
    return()
endif()
execute_process(COMMAND "${QB_SUITE_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE qb_suite_listing ERROR_VARIABLE qb_suite_errors RESULT_VARIABLE qb_suite_result
    TIMEOUT 120)
if(NOT qb_suite_result EQUAL 0)
    message(FATAL_ERROR "${QB_SUITE_EXE} --gtest_list_tests failed (${qb_suite_result}):\n${qb_suite_errors}")
endif()
string(REPLACE "\n" ";" qb_suite_lines "${qb_suite_listing}")
foreach(qb_suite_line IN LISTS qb_suite_lines)
    # Suites stand at the line's start ("Suite." or "Prefix/Suite.  # TypeParam..."), cases are indented.
    if(qb_suite_line MATCHES "^([^ ]+)\\.( +#.*)?$")
        set(qb_suite_test "${qb_suite_exe_name}:${CMAKE_MATCH_1}")
        add_test("${qb_suite_test}" "${QB_SUITE_EXE}" "--gtest_filter=${CMAKE_MATCH_1}.*")
        set_tests_properties("${qb_suite_test}" PROPERTIES ENVIRONMENT "${QB_SUITE_ENV}")
    endif()
endforeach()
