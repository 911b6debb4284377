/*
 * Uploads the HUD's quads and draws them with one program per HudShader kind. Init builds the
 * programs, describes the vertex layout and makes two placeholder textures, so it must succeed,
 * with a GL context current, before SetFont, SetMap or Draw. SetFont and SetMap refill those
 * textures in place and may come in either order. Draw groups the quads, cuts them into pieces,
 * uploads the pieces in one buffer and issues a draw call per run, in run order because blending
 * depends on it.
 */
#include "render/hud_pass.h"

#include <cstddef>
#include <cstdint>

#include "render/mat4.h"

namespace render {
namespace {

// Attribute locations 0 to 4 match the field table in Init. A fill of 0.25 gives vFillEnd = (1,
// 0), three o'clock; finding it per vertex spares each pixel a sine and cosine. The flat outputs
// come from one vertex of a triangle, so its three vertices must agree on them.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aStyle;
uniform mat4 uProjection;
out vec2 vLocal;
flat out vec2 vHalf;
out vec4 vColor;
flat out vec4 vStyle;
flat out vec2 vFillEnd;
const float TURN = 6.28318530718;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vStyle = aStyle;
    // Where a clockwise fill from twelve o'clock ends, as a direction with y up.
    vFillEnd = vec2(sin(aStyle.z * TURN), cos(aStyle.z * TURN));
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// aStyle: mode (0 shape, 1 ring, 2 glyph, 3 picture, 4 triangle), corner
// radius, fill, ring thickness (a triangle's turn in degrees). Each kind of
// piece has a program of its own (see hud_pieces.h): the software renderer
// runs every line of a program on every pixel, so none holds another's sums,
// and only glyphs and the map read a texture.
constexpr const char* kFragmentInputs = R"(
in vec2 vLocal;
flat in vec2 vHalf;
in vec4 vColor;
flat in vec4 vStyle;
flat in vec2 vFillEnd;
uniform sampler2D uFont;
uniform sampler2D uMap;
layout(location = 0) out vec4 fragColor;
// Distance to a rounded rectangle, in pixels.
float RoundedBox() {
    vec2 q = abs(vLocal) - vHalf + vec2(vStyle.y);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vStyle.y;
}
// Signed distance to a triangle with its tip at the origin and its base q.y
// further along y, q.x either side.
float Isosceles(vec2 p, vec2 q) {
    p.x = abs(p.x);
    vec2 a = p - q * clamp(dot(p, q) / dot(q, q), 0.0, 1.0);
    vec2 b = p - q * vec2(clamp(p.x / q.x, 0.0, 1.0), 1.0);
    float k = sign(q.y);
    float d = min(dot(a, a), dot(b, b));
    float s = max(k * (p.x * q.y - p.y * q.x), k * (p.y - q.y));
    return sqrt(d) * sign(s);
}
void Cover(float d) {
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// Each body is appended to kFragmentInputs to make a whole fragment shader, and can call the
// helpers defined there. Program() indexes by the enum's value, so an entry's place decides which
// pieces it draws.
struct FragmentMain {
    const char* name;
    const char* body;
};

// In the order of HudShader.
constexpr FragmentMain kFragmentMains[kHudShaderCount] = {
    {"HUD flat shape", "void main() { fragColor = vec4(vColor.rgb, vColor.a); }"},
    // Away from the corners the rounded box's distance is the larger of the
    // two along the axes; the same sums in the same order as RoundedBox's.
    // A pixel of a piece is never wholly outside, so none is thrown away.
    {"HUD shape edge", R"(void main() {
    vec2 q = abs(vLocal) - vHalf + vec2(vStyle.y);
    float d = max(q.x, q.y) - vStyle.y;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
})"},
    {"HUD shape corner", "void main() { Cover(RoundedBox()); }"},
    {"HUD cooldown", R"(void main() {
    // Clockwise from twelve o'clock, y up: inside the wedge from the top to
    // vFillEnd.
    vec2 p = vec2(vLocal.x, -vLocal.y);
    bool before = p.x * vFillEnd.y - p.y * vFillEnd.x <= 0.0;
    bool inside = vStyle.z <= 0.5 ? (p.x >= 0.0 && before) : (p.x >= 0.0 || before);
    if (!inside) discard;
    Cover(RoundedBox());
})"},
    {"HUD ring", "void main() { Cover(abs(length(vLocal) - (vStyle.y - vStyle.w * 0.5)) - vStyle.w * 0.5); }"},
    {"HUD triangle", R"(void main() {
    // Window pixels grow downward, so this turn is clockwise on screen.
    float turn = radians(vStyle.w);
    vec2 p = vec2(cos(turn) * vLocal.x + sin(turn) * vLocal.y, -sin(turn) * vLocal.x + cos(turn) * vLocal.y);
    Cover(Isosceles(p + vec2(0.0, vHalf.y), vec2(vHalf.x, 2.0 * vHalf.y)));
})"},
    {"HUD text", "void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uFont, vLocal).r); }"},
    {"HUD map", "void main() { fragColor = texture(uMap, vLocal) * vColor; }"},
};

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(bytes)); }

// Leaves the new texture bound, which lets Init upload the first texel straight away. The
// minifying filter must be set: GL's default wants mipmaps, and without them the texture would be
// incomplete.
GLuint MakeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

// Names still zero were never made, so a pass whose Init did not run or failed early skips these
// calls.
HudPass::~HudPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (font_) glDeleteTextures(1, &font_);
    if (map_) glDeleteTextures(1, &map_);
}

// Returns an empty string on success, or the error of the first program that fails to build, in
// which case no buffer or texture has been made.
std::string HudPass::Init() {
    for (int k = 0; k < kHudShaderCount; ++k) {
        const std::string fragment = std::string(kFragmentInputs) + kFragmentMains[k].body;
        if (std::string e = programs_[k].Build(kFragmentMains[k].name, kVertex, fragment.c_str()); !e.empty()) return e;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(HudVertex);
    struct Field {
        GLint size;
        size_t offset;
    };
    // Each entry reads consecutive floats from the named member, so the order inside HudVertex
    // matters: the last one must supply mode, radius, fill and thickness, as aStyle expects.
    const Field fields[] = {{2, offsetof(HudVertex, x)}, {2, offsetof(HudVertex, u)}, {2, offsetof(HudVertex, halfWidth)},
                            {4, offsetof(HudVertex, r)}, {4, offsetof(HudVertex, mode)}};
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, fields[i].size, GL_FLOAT, GL_FALSE, stride, Offset(fields[i].offset));
    }
    glBindVertexArray(0);
    font_ = MakeTexture();
    // One clear texel until a font is loaded, so the sampler always reads something.
    const uint8_t none = 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
    map_ = MakeTexture();
    const uint8_t grey[4] = {128, 128, 128, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    // A sampler's unit is stored in its program, so setting it once is enough; glUniform1i acts on
    // the program in use, hence Use first.
    Program(HudShader::Glyph).Use();
    glUniform1i(Program(HudShader::Glyph).Uniform("uFont"), 0);
    Program(HudShader::Picture).Use();
    glUniform1i(Program(HudShader::Picture).Uniform("uMap"), 1);
    return {};
}

void HudPass::SetFont(const FontAtlas& font) {
    if (!font.loaded()) return;
    glBindTexture(GL_TEXTURE_2D, font_);
    // Rows are one byte per pixel without padding; under GL's default alignment of 4, a bitmap 5
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.width(), font.height(), 0, GL_RED, GL_UNSIGNED_BYTE, font.pixels().data());
}

void HudPass::SetMap(const MapPicture& picture) {
    // An empty picture keeps the earlier texture. Otherwise pixels must hold size × size × 4
    // bytes, 16,384 for a size of 64.
    if (picture.size <= 0) return;
    glBindTexture(GL_TEXTURE_2D, map_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.size, picture.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
}

// Returns before touching any GL state when there is nothing to draw. Otherwise depth testing and
// culling are left off, so a 3D pass that follows must set them itself.
void HudPass::Draw(const HudQuads& quads, int width, int height, RenderStats& stats) {
    if (quads.vertices().empty()) return;
    GroupForDrawing(quads.vertices(), ordered_);
    const std::vector<HudRun> runs = CutForShaders(ordered_, pieces_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are not premultiplied: white at alpha 0.25 over black gives 0.25 grey.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 projection = Mat4::PixelOrtho(static_cast<float>(width), static_cast<float>(height));
    // The projection changes only with the window's size.
    if (width != projectedWidth_ || height != projectedHeight_) {
        for (ShaderProgram& p : programs_) {
            p.Use();
            glUniformMatrix4fv(p.Uniform("uProjection"), 1, GL_FALSE, projection.m.data());
        }
        projectedWidth_ = width, projectedHeight_ = height;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, map_);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Fresh storage on each call keeps the upload from waiting on draws that still read the last
    // frame's vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pieces_.size() * sizeof(HudVertex)), pieces_.data(),
                 GL_STREAM_DRAW);
    for (const HudRun& run : runs) {
        Program(run.shader).Use();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        stats.Count(run.count / 3);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
}

}  // namespace render
