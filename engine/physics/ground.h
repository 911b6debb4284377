#pragma once
// The ground the bodies rest on, as a height field. World data either lists
// the samples (`heights`, with origin, cellSize, columns and rows) or, leaving
// the list empty, describes rolling hills by a few numbers so a ±250-unit
// landscape needs no quarter million values. Heights are in world
// coordinates; the object's transform does not move the ground.

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/height_field.h"
#include "engine/physics/physics_link.h"

namespace engine {

// The last height a body was given, and where: a body standing still asks
// for the same spot step after step.
struct HeightMemo {
    float x = 0, z = 0, height = 0;
    uint64_t build = 0;  // the ground's build it came from; 0: none
};

class GroundHeightField : public ComponentOf<GroundHeightField> {
public:
    static const ClassInfo& StaticInfo();
    ~GroundHeightField() override;

    // The first listed sample's x and z, and a base height (y) added to every
    // height, listed or generated.
    Vec3 origin{};
    float cellSize = 1;
    int columns = 0;
    int rows = 0;
    // columns × rows heights, row by row with x varying fastest.
    std::vector<float> heights;

    // Rolling hills, used while `heights` is empty; flat while hillHeight is 0.
    // They cover -extent..+extent on both axes, centred on the world's origin.
    float hillHeight = 0;
    float hillScale = 60;
    float extent = 250;
    int resolution = 251;

    float HeightAt(float x, float z) const;
    // At least the highest HeightAt gives in the box (see HeightField::HighestIn).
    float HighestIn(float xMin, float zMin, float xMax, float zMax) const {
        return field().HighestIn(xMin, zMin, xMax, zMax);
    }
    // The same height, taken from `memo` when it was made for this very spot
    // (bit for bit) from this ground as it is now built, and kept there.
    float RememberedHeightAt(float x, float z, HeightMemo& memo) const;
    // Takes up changed fields; enabling the ground does it too.
    void Rebuild();

    void OnEnable() override;
    void OnDisable() override;

    PhysicsLink& physicsLink() { return link_; }

private:
    const HeightField& field() const;
    void Build() const;

    // Built from the fields when first read, so the world builder may place
    // things on the ground before the scene wakes.
    mutable HeightField field_;
    mutable bool built_ = false;
    // Numbers every build of every ground apart, so a memo made from another
    // ground, or before a rebuild, is never taken.
    mutable uint64_t build_ = 0;
    PhysicsLink link_;
};

}  // namespace engine
