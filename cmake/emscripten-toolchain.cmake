# Toolchain for the browser compile check: Debian's emscripten (package `emscripten`).
# Used by the `wasm` configure preset; it wraps emscripten's own toolchain file and
# fails with a clear message when emscripten is not installed.

set(BEARSIM_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
if(NOT BEARSIM_EMSCRIPTEN_ROOT)
  set(BEARSIM_EMSCRIPTEN_ROOT "/usr/share/emscripten")
endif()

set(_bearsim_em_toolchain "${BEARSIM_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${_bearsim_em_toolchain}")
  message(FATAL_ERROR
    "emscripten's toolchain file was not found at ${_bearsim_em_toolchain}. "
    "Install Debian's emscripten (apt-get install emscripten), or run ./check, which does.")
endif()

# Debian's emcc needs Debian's node modules (acorn) when the machine's node is not
# Debian's one.
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} "/usr/share/nodejs")
endif()

include("${_bearsim_em_toolchain}")
