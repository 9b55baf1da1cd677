# The browser build (Emscripten): what the desktop finds as packages, made to fit.
#  - no threads: Threads::Threads is empty, so nothing asks for pthreads
#  - GLM and stb are header-only Debian packages; their folders are offered to the compiler on
#    their own, never the whole host include folder
#  - C++ exceptions as WebAssembly exceptions (the game reports bad data by throwing)
add_library(Threads::Threads INTERFACE IMPORTED)

set(GF_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${GF_HOST_HEADERS})
file(CREATE_LINK /usr/include/glm ${GF_HOST_HEADERS}/glm SYMBOLIC)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${GF_HOST_HEADERS}
                                          INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${GF_HOST_HEADERS})
add_library(gf_stb INTERFACE)
target_include_directories(gf_stb SYSTEM INTERFACE /usr/include/stb)

target_compile_options(gf_project_options INTERFACE -fwasm-exceptions)
# The browser toolchain's library keeps coroutines under std::experimental (engine/time/coroutine.h);
# its compiler warns that it will stop looking there, which it does not in this version.
target_compile_options(gf_project_options INTERFACE -Wno-deprecated-experimental-coroutine)
target_link_options(gf_project_options INTERFACE -fwasm-exceptions)
