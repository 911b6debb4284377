/*
 * Owns a framebuffer with a colour and a depth renderbuffer, draws into it on request and reads it
 * back as RGB. Create must succeed before Bind or ReadRgb is of use, and each call, the
 * destructor's deletes included, needs the OpenGL context to be current.
 */
#include "render/offscreen_target.h"

#include <cstring>

namespace render {

OffscreenTarget::~OffscreenTarget() {
    // A zero name means Create never made the object.
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
}

std::string OffscreenTarget::Create(int width, int height) {
    width_ = width;
    height_ = height;
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The check looks at whichever framebuffer is bound, so it has to come before the window's is
    // bound again.
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) return "the offscreen framebuffer is incomplete (status " + std::to_string(status) + ")";
    return {};
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }

void OffscreenTarget::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<uint8_t> OffscreenTarget::ReadRgb() const {
    // RGBA is the one read format both OpenGL and OpenGL ES always take.
    std::vector<uint8_t> rgba(static_cast<size_t>(width_ * height_ * 4));
    // This framebuffer stays bound afterwards; call BindWindow before drawing to the window.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb(static_cast<size_t>(width_ * height_ * 3));
    // OpenGL's rows start at the bottom; a picture's at the top.
    for (int y = 0; y < height_; ++y) {
        // With height 3, picture row 0 is read from OpenGL's row 2.
        const uint8_t* from = &rgba[static_cast<size_t>((height_ - 1 - y) * width_ * 4)];
        uint8_t* to = &rgb[static_cast<size_t>(y * width_ * 3)];
        // Copying three of each four bytes drops the alpha.
        for (int x = 0; x < width_; ++x) std::memcpy(to + 3 * x, from + 4 * x, 3);
    }
    return rgb;
}

}  // namespace render
