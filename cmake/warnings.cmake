# gf_project_options: the compile settings every target of ours shares.
add_library(gf_project_options INTERFACE)
target_compile_options(gf_project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wimplicit-fallthrough)
if(GF_WARNINGS_AS_ERRORS)
  target_compile_options(gf_project_options INTERFACE -Werror)
endif()
if(GF_SANITIZE)
  target_compile_options(gf_project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(gf_project_options INTERFACE -fsanitize=address,undefined)
endif()
if(GF_SANITIZE_THREADS)
  if(GF_SANITIZE)
    message(FATAL_ERROR "GF_SANITIZE_THREADS and GF_SANITIZE cannot go together")
  endif()
  target_compile_options(gf_project_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(gf_project_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(gf_project_options INTERFACE ${PROJECT_SOURCE_DIR})

# gf_module(NAME SOURCES... [DEPS ...]): one static library per engine or game folder.
function(gf_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC gf_project_options ${ARG_DEPS})
endfunction()

# gf_test(NAME SOURCES... DEPS ... [ENVIRONMENT VAR=VALUE...]): one GoogleTest binary, registered
# with CTest; its tests run with ENVIRONMENT set.
function(gf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE gf_project_options ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# Mesa's software rasteriser keeps worker threads that LeakSanitizer's exit-time scan now and
# then crashes on (after every test has passed). Binaries that draw through it run without the
# leak scan; AddressSanitizer's other checks stay on.
# With no session bus named, SDL's video start forks to launch one; in a sanitizer build the child
# can stall for good on an allocator lock another thread held at the fork, and the window with it.
set(GF_GL_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" "DBUS_SESSION_BUS_ADDRESS=disabled:")
