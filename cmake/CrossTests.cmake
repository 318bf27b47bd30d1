# The tests built for another system and run on this one: for Windows under wine (preset
# `windows`), for WebAssembly under node (preset `wasm-tests`). scripts/cross-test builds a
# preset and runs its tests; the Linux build runs it for each from ctest.

# ovlpack_cross_test(<test>): what a test built for another system needs to run under its
# emulator. Under wine: a wine prefix of the build's own, made once before the first test
# (the fixture `wine-prefix`), no window, no log, no offer to install Mono or Gecko. Under
# node: a program as ovlpack_node_program makes it. <test> names the test, which is also the
# name of its program where it has one.
function(ovlpack_cross_test name)
    if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
        ovlpack_wine_prefix()
        set_tests_properties(${name} PROPERTIES
            FIXTURES_REQUIRED wine-prefix
            ENVIRONMENT "${OVLPACK_WINE_ENVIRONMENT}"
            ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
    elseif(EMSCRIPTEN AND TARGET ${name})
        ovlpack_node_program(${name})
    endif()
endfunction()

# ovlpack_node_program(<target>): a program built with Emscripten made to run under node as a
# command does: it reads and writes the host's files as they are, compiles its WebAssembly at
# once (the asynchronous loader of Emscripten 3.1.6 calls fetch() on a file name under node 18
# and later) and ends with its exit status.
function(ovlpack_node_program target)
    target_link_options(${target} PRIVATE
        -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1)
endfunction()

# The wine prefix in the build folder, made (or brought up to date) once by the fixture's
# setup, with one wine server kept for the whole run and stopped by its cleanup: a server that
# each test started would hold the test's output open for seconds after the test ends.
set(OVLPACK_WINE_ENVIRONMENT
    "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
function(ovlpack_wine_prefix)
    get_property(made GLOBAL PROPERTY OVLPACK_WINE_PREFIX_TESTS)
    if(made)
        return()
    endif()
    set_property(GLOBAL PROPERTY OVLPACK_WINE_PREFIX_TESTS ON)
    cmake_path(GET CMAKE_CROSSCOMPILING_EMULATOR PARENT_PATH wine_dir)
    find_program(OVLPACK_WINESERVER wineserver HINTS ${wine_dir} /usr/lib/wine REQUIRED)
    add_test(NAME WinePrefix COMMAND sh -c
        "mkdir -p \"$WINEPREFIX\" && { \"$1\" -p; \"$0\" wineboot; } >/dev/null 2>&1 </dev/null"
        ${CMAKE_CROSSCOMPILING_EMULATOR} ${OVLPACK_WINESERVER})
    add_test(NAME WineServerStop COMMAND ${OVLPACK_WINESERVER} -k)
    set_tests_properties(WinePrefix WineServerStop PROPERTIES
        ENVIRONMENT "${OVLPACK_WINE_ENVIRONMENT}"
        ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
    set_tests_properties(WinePrefix PROPERTIES FIXTURES_SETUP wine-prefix TIMEOUT 300)
    set_tests_properties(WineServerStop PROPERTIES FIXTURES_CLEANUP wine-prefix)
endfunction()

# ovlpack_add_cross_runs(): in the Linux build, one test per other system that builds its
# preset and runs its tests there; skipped where its compiler or emulator is missing
# (scripts/install-deps installs them). Not with the sanitizers: the other builds are the same,
# and once is enough.
function(ovlpack_add_cross_runs)
    if(OVLPACK_SANITIZE OR OVLPACK_FUZZ)
        return()
    endif()
    foreach(preset windows wasm-tests)
        add_test(NAME CrossTests-${preset}
            COMMAND ${PROJECT_SOURCE_DIR}/scripts/cross-test ${preset})
        set_tests_properties(CrossTests-${preset} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 1500)
    endforeach()
endfunction()
