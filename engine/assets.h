#pragma once
// Named assets that components refer to: sound clips (with their lengths, so
// that "is playing" ends by itself), textures and materials.

#include <string>

#include "engine/math.h"

namespace engine {

struct AudioClip {
    std::string name;
    float length = 1;
};

struct Texture {
    std::string name;
    // There are no images yet: the renderer paints a texture in this colour.
    Color color{1, 1, 1, 1};
};

struct Material {
    std::string name;
    Texture* mainTexture = nullptr;
    // Scrolling offset of the main texture.
    float offsetX = 0, offsetY = 0;
};

}  // namespace engine
