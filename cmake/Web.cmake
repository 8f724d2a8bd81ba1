# The browser build: WebAssembly and WebGL 2 through Debian's emscripten, with the libraries of
# build/web-deps/prefix (scripts/web-deps). Included after Doorkeeper.cmake when EMSCRIPTEN.
#
# No threads (-pthread would need cross-origin isolation headers from every server), exceptions
# on (the game's parsers catch), and the C++20 pieces the old libc++ lacks from web-compat/.
target_include_directories(doorkeeper_options SYSTEM BEFORE INTERFACE ${PROJECT_SOURCE_DIR}/cmake/web-compat)
target_compile_options(doorkeeper_options INTERFACE -fexceptions -Wno-deprecated-experimental-coroutine)
# SDL's audio and the engine's browser services use library functions that nothing else pulls
# in; the list is a file because Ninja would eat the "$" of a command-line list.
set(DOORKEEPER_WEB_LIBRARY_FUNCS ${CMAKE_BINARY_DIR}/web-library-funcs.json)
file(WRITE ${DOORKEEPER_WEB_LIBRARY_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]\n")
target_link_options(doorkeeper_options INTERFACE -fexceptions -sDISABLE_EXCEPTION_CATCHING=0
                    -sALLOW_MEMORY_GROWTH=1 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${DOORKEEPER_WEB_LIBRARY_FUNCS})

# Emscripten's own <GL/glew.h> and WebGL 2; no GLEW or desktop GL library to find.
add_library(GLEW::GLEW INTERFACE IMPORTED)
add_library(OpenGL::GL INTERFACE IMPORTED)
target_link_options(OpenGL::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(DOORKEEPER_IMGUI_BACKENDS ${DOORKEEPER_WEB_PREFIX}/share/imgui/backends CACHE PATH "")
set(DOORKEEPER_IMGUI_BACKEND_HEADERS ${DOORKEEPER_IMGUI_BACKENDS} CACHE PATH "")

# emcc puts its SDL 1 compatibility headers on every include path; SDL2's must come first.
include_directories(BEFORE ${DOORKEEPER_WEB_PREFIX}/include/SDL2)

# The static SDL2_mixer package defines only its "-static" target.
find_package(SDL2_mixer CONFIG REQUIRED)
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()


# doorkeeper_web_game(TARGET): the game as a page in build/web/site. Assets and config are packed
# into doorkeeper.data at the paths they have in the source tree (where the game looks by
# default), the page and its pieces from web/ are copied beside the program, and the home
# folder (saved progress) is mounted on IndexedDB by web/storage.js before main runs.
function(doorkeeper_web_game target)
  set(site ${CMAKE_BINARY_DIR}/site)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=FS
    --pre-js ${PROJECT_SOURCE_DIR}/web/storage.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${PROJECT_SOURCE_DIR}/assets"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config@${PROJECT_SOURCE_DIR}/config")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/storage.js)
  file(GLOB page CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  list(FILTER page EXCLUDE REGEX "storage\\.js$")
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page} ${site}
                     VERBATIM)
endfunction()

# Test programs run under node with the machine's files (the suites read assets/ in place and
# write temporary folders).
function(doorkeeper_web_test target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
endfunction()

# Test sources that drive the libcurl client, which the browser build does not have.
set(DOORKEEPER_WEB_UNBUILDABLE_TESTS
    "/(CurlWebClientTest|CountryCheckerTest|RemoteConfigWebTest)\\.cpp$")

# Tests that need what node lacks: a native window and GL context, fork(), a thread, Linux's own
# files, a write-ahead journal, stdout capture. They keep running natively; here they carry the
# label "native-only" (left out by the web test preset). One entry per program:
# "PROGRAM:gtest filter".
set(DOORKEEPER_WEB_NATIVE_ONLY
    # a native window and GL context; SDL's controllers, which in a browser build ask the page for
    # its gamepads (node has no navigator)
    "test_engine_app_windowed:ShowcaseSmokeTest.*:WindowedInputTest.*:WindowedRenderTest.*:SdlGamepadsTest.*"
    # the desktop opener (fork and exec), Linux's uname, the route probe's thread, the Linux
    # services as the real ones
    "test_engine_platform:BrowserTest.TheRealBrowser*:BrowserTest.AMissingOpener*:LinuxDeviceInfoTest.*:LinuxReachability.*:PlatformTest.InstalledServicesReplaceTheRealOnesUntilReset"
    # a child process killed mid-write or holding the lock, a forked writer in a read-only folder,
    # FIFOs (emscripten's file system has none); a stale write-ahead journal set aside with the
    # store (not kept on emscripten's file system: not looked into)
    "test_engine_storage:StoreDurability.*:StoreLockTest.*:StoreRecoveryEdgeTest.AFifo*:StoreRecoveryEdgeTest.AReadOnlyFolder*:*StoreRecoveryTest.*FifoInItsPlace:*StoreRecoveryTest.*GarbageWithAStaleJournal*"
    # gtest's capture of stdout (dup2 on descriptor 1) sees nothing under node; a virtual
    # controller, as above
    "test_scenario:AutoplayScenario.*:ControllerScenario.*")

function(doorkeeper_web_native_only program out)
  set(filter "")
  foreach(entry ${DOORKEEPER_WEB_NATIVE_ONLY})
    if(entry MATCHES "^${program}:(.*)$")
      set(filter "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} "${filter}" PARENT_SCOPE)
endfunction()
