# The game as a page (emscripten only): bearsim.js, bearsim.wasm and
# bearsim.data (the HUD's font) beside the page files from web/, all in
# BEARSIM_WEB_DIR, ready to be served as they are.

set(BEARSIM_WEB_DIR "${PROJECT_BINARY_DIR}/web" CACHE PATH "Where the browser build puts the page")
set(BEARSIM_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH
  "The HUD's TrueType font, packed into the page's data")
if(NOT EXISTS "${BEARSIM_WEB_FONT}")
  message(FATAL_ERROR "${BEARSIM_WEB_FONT} not found: install the Debian package fonts-dejavu-core")
endif()

add_executable(bearsim_web web_main.cpp)
target_link_libraries(bearsim_web PRIVATE bearsim_app bearsim_render bearsim_audio_device bearsim_warnings)
set_target_properties(bearsim_web PROPERTIES
  OUTPUT_NAME bearsim
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY "${BEARSIM_WEB_DIR}")
target_link_options(bearsim_web PRIVATE
  # WebGL 2 only: the renderer keeps to the OpenGL ES 3.0 subset.
  "SHELL:-s MIN_WEBGL_VERSION=2"
  "SHELL:-s MAX_WEBGL_VERSION=2"
  # The world grows its scene as animals spawn; the heap follows.
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_malloc,_free,_bearsim_command,_bearsim_frame_ms,_bearsim_widget_rect"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
  # web/bearsim_page.js sets up Module before bearsim.js runs.
  "SHELL:-s ENVIRONMENT=web"
  # The font at the path web_main.cpp reads it from.
  "SHELL:--preload-file ${BEARSIM_WEB_FONT}@/fonts/DejaVuSans.ttf"
)
set_property(TARGET bearsim_web APPEND PROPERTY LINK_DEPENDS "${BEARSIM_WEB_FONT}")

# The page files, copied next to the build's output whenever they change.
set(page_files index.html bearsim_page.js bearsim_page.css)
set(page_outputs)
foreach(file IN LISTS page_files)
  add_custom_command(
    OUTPUT "${BEARSIM_WEB_DIR}/${file}"
    COMMAND ${CMAKE_COMMAND} -E copy "${PROJECT_SOURCE_DIR}/web/${file}" "${BEARSIM_WEB_DIR}/${file}"
    DEPENDS "${PROJECT_SOURCE_DIR}/web/${file}"
    VERBATIM)
  list(APPEND page_outputs "${BEARSIM_WEB_DIR}/${file}")
endforeach()
add_custom_target(bearsim_web_page ALL DEPENDS ${page_outputs})
add_dependencies(bearsim_web bearsim_web_page)
