#pragma once
// What an object looks like: a few primitive shapes placed in the object's own
// space, so they move, turn and scale with it. Pure data; the renderer draws
// it, and an object without a Look is not drawn.
//
// In the world data:
//
//   {"type": "Look", "fields": {"parts": [
//       {"shape": "capsule", "color": [0.45, 0.3, 0.18], "size": [1.2, 2.4, 1.2],
//        "offset": [0, 0.8, 0], "rotation": [90, 0, 0], "material": "BearFur"},
//       {"shape": "sphere", "color": [0.1, 0.1, 0.1], "size": 0.2, "offset": [0, 1.3, 1.6]}
//   ], "onGround": false}}
//
// Every key but "shape" may be left out. "size" is a number or [x, y, z].

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflection.h"

namespace engine {

enum class LookShape {
    // size: the three sides.
    Box,
    // size: the three diameters (an ellipsoid when they differ).
    Sphere,
    // Round ends on a tube along the part's Y axis. size.y is the full length,
    // ends included; x and z the diameters across.
    Capsule,
    // Along the part's Y axis, centred on the offset: size.y long, x and z across.
    Cylinder,
    // Base down, tip up the part's Y axis, centred on the offset like the cylinder.
    Cone,
    // A ribbon through the world positions of the object's active children, in
    // their order (a river along its path points): size.x wide, lying on the
    // ground where the ground is higher than a point, offset.y above that.
    // Rotation and size.y/z do not apply.
    Strip,
};

// The data file names shapes by these words.
const char* LookShapeName(LookShape shape);

struct LookPart {
    LookShape shape = LookShape::Box;
    Color color{1, 1, 1, 1};
    Vec3 size{1, 1, 1};
    // Where the part's centre sits in the object's own space.
    Vec3 offset{};
    // Euler angles in degrees, turning the part about its centre.
    Vec3 rotation{};
    // When set, the colour of its main texture tints the part (a white part
    // takes it as it is), so the part follows a texture the game swaps at run
    // time: the bear's fur.
    Material* material = nullptr;

    static const RecordInfo<LookPart>& Fields();
    // The colour to draw with now.
    Color DrawColor() const;
};

class Look : public ComponentOf<Look> {
public:
    static const ClassInfo& StaticInfo();

    std::vector<LookPart> parts;
    // Drawn standing on the ground below the object rather than at its
    // height: for things the world data places by x and z only (the den, a
    // fossil at its spawn point), since the data does not know the hills.
    bool onGround = false;

    // Seen through: the alpha the renderer draws every part with, 1 for
    // opaque. The parts' own colour alpha never makes them see-through (world
    // data gives some parts one and they are drawn solid), so this is kept
    // apart. Set at run time by whatever fades the object (the orbit camera
    // keeping the bear in sight); not world data, never saved.
    float fadeAlpha = 1;
    // On a look a Scatter copies: the copies drawn see-through, by their index
    // in the scatter's placements. Empty while every copy is opaque, so the
    // renderer pays nothing then.
    struct FadedCopy {
        size_t copy = 0;
        float alpha = 1;
    };
    std::vector<FadedCopy> fadedCopies;
    // The alpha of copy `copy`: its faded entry's, else fadeAlpha.
    float CopyAlpha(size_t copy) const;
};

template <>
struct FieldCodec<LookShape> {
    static Json Get(LookShape v) { return LookShapeName(v); }
    static std::string Set(LookShape& v, const Json& j, const Resolver&);
    static void Remap(LookShape&, const RefRemapper&) {}
};

}  // namespace engine
