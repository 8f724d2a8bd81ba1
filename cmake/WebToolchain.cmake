# Cross-compiles to WebAssembly with Debian's emscripten. The libraries come from the prefix that
# scripts/web-deps builds from Debian's source packages; nothing is searched on the build machine.
get_filename_component(DOORKEEPER_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(DOORKEEPER_WEB_PREFIX "${DOORKEEPER_SOURCE_DIR}/build/web-deps/prefix")

# Emscripten's default emulator line asks node for flags node 20 rejects, and the module loader
# would use node's fetch for the .wasm file, which cannot read local paths.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

list(PREPEND CMAKE_FIND_ROOT_PATH "${DOORKEEPER_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DOORKEEPER_WEB_PREFIX}")
# Emscripten's sysroot has a configuration of its own SDL2 port (downloaded on first use): ours.
set(SDL2_DIR "${DOORKEEPER_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built from Debian's source")
set(ENV{PKG_CONFIG_LIBDIR} "${DOORKEEPER_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
# emcc runs node helpers that need Debian's node modules (acorn).
set(ENV{NODE_PATH} /usr/share/nodejs)
