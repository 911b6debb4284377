#pragma once
// The HUD's font: one TrueType file baked once into a bitmap of glyphs, and
// text laid out from it into HUD quads.

#include <cstdint>
#include <string>
#include <vector>

#include "render/hud_quads.h"

namespace render {

// Debian's fonts-dejavu-core.
constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontAtlas {
public:
    // Empty on success; otherwise what is wrong, naming the file. Without a
    // font the HUD draws no text, and nothing else changes.
    std::string Load(const std::string& path);
    bool loaded() const { return !glyphs_.empty(); }

    int width() const { return kWidth; }
    int height() const { return kHeight; }
    // One byte of coverage per pixel, row by row from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Width of one line of text at a pixel size.
    float LineWidth(const std::string& utf8, float pixelSize) const;
    // The text in a box, centred both ways; lines break at spaces (and at
    // '\n') to fit the box's width. Returns the number of lines.
    int Layout(const std::string& utf8, engine::Rect box, float pixelSize, engine::Color color, HudQuads& out) const;

private:
    struct Glyph {
        float x0, y0, x1, y1;  // in the bitmap
        float xoff, yoff, advance;
    };
    const Glyph* Find(uint32_t codepoint) const;
    std::vector<std::string> Lines(const std::string& utf8, float maxWidth, float pixelSize) const;

    static constexpr int kWidth = 1024, kHeight = 512;
    // Glyphs are baked this high; other sizes scale them.
    static constexpr float kBakedSize = 40;
    // Latin-1: English texts and the odd accent or sign.
    static constexpr uint32_t kFirst = 32, kCount = 224;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0, descent_ = 0;  // at the baked size, descent below zero
};

// Code points of UTF-8 text; a broken byte reads as '?'.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace render
