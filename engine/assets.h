#pragma once
// Named assets that components refer to: sound clips (with their lengths, so
// that "is playing" ends by itself), textures and materials.

#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 1;
};

struct Texture {
    std::string name;
};

struct Material {
    std::string name;
    Texture* mainTexture = nullptr;
    // Scrolling offset of the main texture.
    float offsetX = 0, offsetY = 0;
};

}  // namespace engine
