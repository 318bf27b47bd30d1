# Builds to WebAssembly with Debian's Emscripten (package emscripten): its own platform file,
# with the settings that every Ovlpack program built with it needs. The tests run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# C++ exceptions caught as in a native build (Emscripten's default lets them end the program).
set(CMAKE_CXX_FLAGS_INIT -fwasm-exceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")

# Emscripten's JavaScript optimizer runs in node and needs Debian's acorn, which a node from
# elsewhere (nodesource's) does not look for where Debian keeps it.
if(EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()
