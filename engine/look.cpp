/*
 * Connects looks to the world data and answers what colour and alpha to draw with. The static
 * field tables name the members that data may set, and the codecs here check each value, returning
 * an empty string on success or a message on failure. One name table serves reading, writing and
 * the error text, so the three agree on the shape words.
 */
#include "engine/look.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

struct ShapeName {
    LookShape shape;
    const char* name;
};
// The count must match the rows: a missing row would be zero-filled, leaving a null name for
// ShapeList to append.
constexpr std::array<ShapeName, 6> kShapeNames{{
    {LookShape::Box, "box"},
    {LookShape::Sphere, "sphere"},
    {LookShape::Capsule, "capsule"},
    {LookShape::Cylinder, "cylinder"},
    {LookShape::Cone, "cone"},
    {LookShape::Strip, "strip"},
}};

std::string ShapeList() {
    std::string list;
    for (const ShapeName& s : kShapeNames) list += std::string(list.empty() ? "" : ", ") + s.name;
    return list;
}

// A size is a number for all three sides, or [x, y, z]: most parts are round.
std::string SetSize(Vec3& v, const Json& j, const Resolver& r) {
    if (j.is_number()) {
        // Read into a local first, so a refused value leaves v as it was: 0.2 gives three sides of
        // 0.2, while -1 changes nothing.
        float side = 0;
        if (std::string err = FieldCodec<float>::Set(side, j, r); !err.empty()) return err;
        if (side < 0) return "expected sizes of at least 0";
        v = {side, side, side};
        return {};
    }
    Vec3 read;
    if (!FieldCodec<Vec3>::Set(read, j, r).empty()) return "expected a size: a number or [x, y, z]";
    if (read.x < 0 || read.y < 0 || read.z < 0) return "expected sizes of at least 0";
    v = read;
    return {};
}

}  // namespace

const char* LookShapeName(LookShape shape) {
    for (const ShapeName& s : kShapeNames)
        if (s.shape == shape) return s.name;
    return "box";
}

std::string FieldCodec<LookShape>::Set(LookShape& v, const Json& j, const Resolver&) {
    if (j.is_string())
        for (const ShapeName& s : kShapeNames)
            if (j.get_ref<const std::string&>() == s.name) {
                v = s.shape;
                return {};
            }
    // Reached by non-strings and unknown words alike; the match is exact, so "Box" is refused.
    return "expected a shape: one of " + ShapeList();
}

const RecordInfo<LookPart>& LookPart::Fields() {
    static const RecordInfo<LookPart> info = [] {
        RecordInfo<LookPart> r;
        r.field("shape", &LookPart::shape)
            .field("color", &LookPart::color)
            .field("offset", &LookPart::offset)
            .field("rotation", &LookPart::rotation)
            .field("material", &LookPart::material);
        // Added by hand because the plain field codec would not take a single number. Writing goes
        // through the Vec3 codec, so the number form is not kept.
        r.entries.push_back({"size", [](const LookPart& p) { return FieldCodec<Vec3>::Get(p.size); },
                             [](LookPart& p, const Json& j, const Resolver& res) { return SetSize(p.size, j, res); },
                             [](LookPart&, const RefRemapper&) {}});
        return r;
    }();
    return info;
}

Color LookPart::DrawColor() const {
    if (!material || !material->mainTexture) return color;
    const Color& tint = material->mainTexture->color;
    // Channels multiply: a red of 0.5 under a tint of 0.4 draws as 0.2.
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

float Look::CopyAlpha(size_t copy) const {
    // A handful of copies at most are faded at a time: a walk beats a map.
    for (const FadedCopy& f : fadedCopies)
        if (f.copy == copy) return f.alpha;
    return fadeAlpha;
}

const ClassInfo& Look::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Look>("Look")
                                      .field("parts", &Look::parts)
                                      .field("onGround", &Look::onGround)
                                      .build();
    return info;
}

}  // namespace engine
