# Compiler settings shared by every target of our own code.
option(DOORKEEPER_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
# Off only for builds with another compiler than the one the warnings are kept clean for (the
# clang fuzz build, the browser build).
option(DOORKEEPER_WERROR "Treat warnings as errors" ON)

add_library(doorkeeper_options INTERFACE)
target_compile_features(doorkeeper_options INTERFACE cxx_std_20)
target_compile_options(doorkeeper_options INTERFACE -Wall -Wextra $<$<BOOL:${DOORKEEPER_WERROR}>:-Werror>
                                                    -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict for plain string concatenation at -O2 and above (a known false
# positive in libstdc++'s inlined char_traits); it would fail every release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(doorkeeper_options INTERFACE -Wno-restrict)
endif()
target_include_directories(doorkeeper_options INTERFACE ${PROJECT_SOURCE_DIR})
# float-cast-overflow is not part of "undefined": a float converted to an integer it does not
# fit is as undefined as a signed overflow, and frame times, tweens and sizes make such casts.
if(DOORKEEPER_SANITIZE)
  target_compile_options(doorkeeper_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                      -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(doorkeeper_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()

# doorkeeper_module(NAME DIR [DEPS ...] [EXCLUDE REGEX ...]): one static library per engine/game
# folder, its sources found by glob so that a new file needs no edit here.
function(doorkeeper_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC doorkeeper_options ${ARG_DEPS})
endfunction()

# doorkeeper_test(NAME DIR [DEPS ...]): one GoogleTest program per test folder.
function(doorkeeper_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "${DOORKEEPER_WEB_UNBUILDABLE_TESTS}")
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE doorkeeper_options doorkeeper_test_support ${ARG_DEPS}
                                        GTest::gtest GTest::gmock GTest::gtest_main)
  if(EMSCRIPTEN)
    doorkeeper_web_test(${name})
  endif()
  doorkeeper_discover_tests(${name})
endfunction()

# doorkeeper_discover_tests(NAME [PROPERTY VALUE ...]): registers a program's tests with ctest.
# In the browser build the tests that need what node lacks (cmake/Web.cmake) get the label
# "native-only".
function(doorkeeper_discover_tests name)
  # ENVIRONMENT goes last: the generated properties call splits its list into words.
  set(environment ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
  set(native_only "")
  if(EMSCRIPTEN)
    doorkeeper_web_native_only(${name} native_only)
  endif()
  if(native_only STREQUAL "")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         PROPERTIES ${ARGN} ${environment})
    return()
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${native_only}"
                       PROPERTIES ${ARGN} ${environment})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${native_only}"
                       PROPERTIES LABELS native-only ${ARGN} ${environment})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt of its own.
function(doorkeeper_add_subfolders)
  file(GLOB entries RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      add_subdirectory(${entry})
    endif()
  endforeach()
endfunction()
