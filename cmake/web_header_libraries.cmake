# Header-only Debian libraries for the emscripten build.
#
# emcc must never see -I/usr/include (it would pull in glibc's headers instead of
# emscripten's libc), so each library gets its own folder of symlinks in the build
# tree pointing at just its headers, used as a system include directory.

set(BEARSIM_HOST_INCLUDE_DIR "/usr/include" CACHE PATH
  "Where the host's header-only libraries (Debian's -dev packages) are installed")

# bearsim_web_header_library(TARGET PACKAGE ENTRY...)
#   Defines the imported INTERFACE target TARGET whose include directory holds a
#   symlink to each ENTRY (a file or folder under BEARSIM_HOST_INCLUDE_DIR).
#   PACKAGE is the Debian package to name when an entry is missing.
function(bearsim_web_header_library target package)
  string(MAKE_C_IDENTIFIER "${target}" folder)
  set(dir "${CMAKE_BINARY_DIR}/web-include/${folder}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(entry IN LISTS ARGN)
    set(source "${BEARSIM_HOST_INCLUDE_DIR}/${entry}")
    if(NOT EXISTS "${source}")
      message(FATAL_ERROR "${source} not found: install the Debian package ${package}")
    endif()
    get_filename_component(parent "${dir}/${entry}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${source}" "${dir}/${entry}" SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${dir}")
endfunction()
