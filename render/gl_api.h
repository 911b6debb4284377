#pragma once
// The OpenGL entry points. The desktop loads OpenGL 3.3 core through libepoxy;
// the browser build has OpenGL ES 3.0 (WebGL 2). Everything under render/
// keeps to what both have, so only the shader version line differs.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace render {

#if defined(__EMSCRIPTEN__)
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

}  // namespace render
