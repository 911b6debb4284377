#pragma once
// A framebuffer of our own, so a screenshot is the same picture whatever the
// window manager does with the window (hidden, covered, a different size).

#include <cstdint>
#include <string>
#include <vector>

#include "render/gl_api.h"

namespace render {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Empty on success, else why the framebuffer is not usable.
    std::string Create(int width, int height);
    void Bind() const;
    static void BindWindow();
    // RGB, row by row from the top.
    std::vector<uint8_t> ReadRgb() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace render
