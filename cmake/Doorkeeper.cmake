# Compiler settings shared by every target of our own code.
option(DOORKEEPER_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)

add_library(doorkeeper_options INTERFACE)
target_compile_features(doorkeeper_options INTERFACE cxx_std_20)
target_compile_options(doorkeeper_options INTERFACE -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 reports -Wrestrict for plain string concatenation at -O2 and above (a known false
# positive in libstdc++'s inlined char_traits); it would fail every release build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(doorkeeper_options INTERFACE -Wno-restrict)
endif()
target_include_directories(doorkeeper_options INTERFACE ${PROJECT_SOURCE_DIR})
if(DOORKEEPER_SANITIZE)
  target_compile_options(doorkeeper_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                      -fno-sanitize-recover=undefined)
  target_link_options(doorkeeper_options INTERFACE -fsanitize=address,undefined)
endif()

# doorkeeper_module(NAME DIR [DEPS ...]): one static library per engine/game folder, its sources
# found by glob so that a new file needs no edit here.
function(doorkeeper_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC doorkeeper_options ${ARG_DEPS})
endfunction()

# doorkeeper_test(NAME DIR [DEPS ...]): one GoogleTest program per test folder.
function(doorkeeper_test name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE doorkeeper_options doorkeeper_test_support ${ARG_DEPS}
                                        GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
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
