/*
 * Turns one font file into a coverage bitmap with a metrics table, then turns UTF-8 text into
 * textured quads. Load must succeed before anything is drawn: it fills the glyph table last, and a
 * filled table is what loaded() reports. Layout asks Lines to break the text, centres each line by
 * its LineWidth, and looks up each code point with Find. Measuring and drawing share DecodeUtf8,
 * Find and the same advances, so the width used for centring matches what is drawn.
 */
#include "render/font_atlas.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

namespace render {

std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of bytes that follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits, and each following byte adds six. For C3
        // A9, extra is 1 and the mask 0x1F, so cp starts at 3 and becomes 3 * 64 + 0x29 = 233, an
        // e with an acute accent.
        uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            ok = ok && (next >> 6) == 2;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // After a broken sequence only the lead byte is skipped, so a good character right behind
        // it is still read.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

std::string FontAtlas::Load(const std::string& path) {
    // Cleared first, so a failed reload leaves no old font behind and loaded() turns false.
    pixels_.clear();
    glyphs_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open the font " + path + ": " + std::strerror(errno);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0)))
        return "the font " + path + " is not a TrueType font";
    std::vector<stbtt_bakedchar> baked(kCount);
    pixels_.assign(static_cast<size_t>(kWidth * kHeight), 0);
    // A result of zero or less means that not all of the kCount glyphs fitted into the bitmap.
    if (stbtt_BakeFontBitmap(file.data(), 0, kBakedSize, pixels_.data(), kWidth, kHeight, kFirst, kCount, baked.data()) <= 0) {
        pixels_.clear();
        return "the font " + path + " does not fit the glyph bitmap";
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // This scale makes ascent minus descent equal kBakedSize, the same height the glyphs were
    // baked at.
    float scale = stbtt_ScaleForPixelHeight(&info, kBakedSize);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    for (const stbtt_bakedchar& b : baked)
        glyphs_.push_back({b.x0 * 1.0f, b.y0 * 1.0f, b.x1 * 1.0f, b.y1 * 1.0f, b.xoff, b.yoff, b.xadvance});
    return {};
}

const FontAtlas::Glyph* FontAtlas::Find(uint32_t cp) const {
    // The table starts at kFirst, so 233 is entry 201. The index is not checked against the table,
    // so callers test loaded() first.
    if (cp >= kFirst && cp < kFirst + kCount) return &glyphs_[cp - kFirst];
    return cp == '?' ? nullptr : Find('?');
}

float FontAtlas::LineWidth(const std::string& utf8, float pixelSize) const {
    if (!loaded()) return 0;
    float w = 0;
    for (uint32_t cp : DecodeUtf8(utf8))
        if (const Glyph* g = Find(cp)) w += g->advance;
    return w * pixelSize / kBakedSize;
}

std::vector<std::string> FontAtlas::Lines(const std::string& utf8, float maxWidth, float pixelSize) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // The <= lets a text that ends in a newline give a last empty line, and an empty text give one
    // empty line.
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        std::string paragraph = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string line;
        size_t pos = 0;
        while (pos <= paragraph.size()) {
            size_t space = paragraph.find(' ', pos);
            std::string word = paragraph.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
            std::string tried = line.empty() ? word : line + " " + word;
            // A word is moved down only when the line already holds something, so a single word
            // wider than maxWidth stays whole on its own line and sticks out.
            if (!line.empty() && LineWidth(tried, pixelSize) > maxWidth) {
                lines.push_back(line);
                line = word;
            } else {
                line = tried;
            }
            if (space == std::string::npos) break;
            pos = space + 1;
        }
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int FontAtlas::Layout(const std::string& utf8, engine::Rect box, float pixelSize, engine::Color color,
                      HudQuads& out) const {
    if (!loaded() || utf8.empty() || pixelSize <= 0) return 0;
    const float k = pixelSize / kBakedSize;
    // As ascent_ - descent_ is 40, this is 1.1 times pixelSize: 22 for size 20. Two such lines in
    // a box from y 0 to 100 start at 50 - 22 = 28.
    const float lineHeight = (ascent_ - descent_) * k * 1.1f;
    std::vector<std::string> lines = Lines(utf8, box.max.x - box.min.x, pixelSize);
    float top = (box.min.y + box.max.y) * 0.5f - lineHeight * static_cast<float>(lines.size()) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = (box.min.x + box.max.x) * 0.5f - LineWidth(lines[i], pixelSize) * 0.5f;
        float baseline = top + lineHeight * static_cast<float>(i) + ascent_ * k;
        for (uint32_t cp : DecodeUtf8(lines[i])) {
            const Glyph* g = Find(cp);
            if (!g) continue;
            // xoff and yoff lead from the pen on the baseline to the glyph's top left corner, with
            // y growing downwards; the size is that of the glyph's bitmap rectangle times k.
            engine::Rect quad{{x + g->xoff * k, baseline + g->yoff * k},
                              {x + (g->xoff + g->x1 - g->x0) * k, baseline + (g->yoff + g->y1 - g->y0) * k}};
            out.Glyph(quad, {g->x0 / kWidth, g->y0 / kHeight}, {g->x1 / kWidth, g->y1 / kHeight}, color);
            x += g->advance * k;
        }
    }
    return static_cast<int>(lines.size());
}

}  // namespace render
