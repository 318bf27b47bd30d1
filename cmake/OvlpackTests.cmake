# ovlpack_add_gtest(<name> <source> LIBS <libraries...>): one GoogleTest executable, run by
# ctest, for the parts that need no Qt; built for another system, run under its emulator.
function(ovlpack_add_gtest name source)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE GTest::gtest_main testsupport ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    ovlpack_cross_test(${name})
endfunction()
