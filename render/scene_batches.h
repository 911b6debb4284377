#pragma once
// What the 3D pass draws this frame, gathered from the scene and grouped by
// unit shape, so that every box in the world is one instanced draw, every
// sphere another, however many animals and trees there are.

#include <array>
#include <unordered_map>
#include <vector>

#include "engine/look.h"
#include "engine/scatter.h"
#include "engine/scene.h"
#include "render/mat4.h"
#include "render/shape_meshes.h"

namespace render {

class Frustum;
class PosedBodies;

struct Instance {
    Mat4 model;
    engine::Color color;
};

struct StripDraw {
    std::vector<engine::Vec3> points;
    float width = 1;
    float lift = 0;
    engine::Color color;
    // A strip with a material is water: its ripples drift as the material's
    // texture scrolls.
    bool flows = false;
    float scroll = 0;
};

// A copy drawn see-through, its alpha in the colour's: kept out of the
// opaque batches, drawn after them, blended and back to front.
struct FadedInstance {
    UnitShape shape = UnitShape::Box;
    Instance instance;
};

// Where the frame is seen from, for parts that are cut more simply when
// they stand small on the screen; `focal` 0 cuts every part in full.
struct DetailEye {
    engine::Vec3 camera;
    float focal = 0;  // the projection's vertical scale (1 / tan of half the view's height)
};

struct SceneBatches {
    std::array<std::vector<Instance>, kUnitShapeCount> shapes;
    // Parts of bodies so small on the screen that each is drawn at the
    // coarsest level whatever its own size (see PosedBodies): the parts go
    // here while `toCoarsest` is set.
    std::array<std::vector<Instance>, kUnitShapeCount> coarsest;
    bool toCoarsest = false;
    std::vector<StripDraw> strips;
    // Empty unless something is faded (Look::fadeAlpha, Look::fadedCopies).
    std::vector<FadedInstance> faded;
    // Kept by Clear: set for the frame's view before collecting.
    DetailEye eye;

    void Clear();
    size_t instanceCount() const;
};

// Objects that are active in the hierarchy are drawn from their Look (or, on
// a Scatter, one copy of it per placement); a faded look or copy goes to the
// see-through copies instead of the opaque batches. An object with no Look but a
// solid collider is drawn as that collider in grey, so content that has no
// look yet still shows where it is; trigger volumes stay invisible. An object
// with a particle effect is drawn only as its particles (see particles.h).
class SceneCollector {
public:
    // Objects that also have an Animation are drawn posed by `bodies` when it
    // is given (and left out when `cull` says the camera cannot see them).
    void Collect(const engine::Scene& scene, const engine::GroundHeightField* ground, SceneBatches& out,
                 PosedBodies* bodies = nullptr, const Frustum* cull = nullptr);
    // Only what stays put: scattered copies and strips (the map's landmarks).
    void CollectLandmarks(const engine::Scene& scene, const engine::GroundHeightField* ground, SceneBatches& out);
    // Before drawing another scene: placements are kept between frames.
    void Forget() { scatters_.clear(); }

private:
    struct Scattered {
        // What the placements were made from; they are made again when it changes.
        engine::Vec3 centre;
        int count = 0, seed = 0;
        engine::Vec2 halfSize, scaleRange;
        std::vector<engine::ScatterPlacement> placements;
    };
    void Gather(const engine::Scene& scene, const engine::GroundHeightField* ground, bool landmarksOnly,
                SceneBatches& out, PosedBodies* bodies = nullptr, const Frustum* cull = nullptr);
    const std::vector<engine::ScatterPlacement>& PlacementsOf(const engine::Scatter& scatter,
                                                              const engine::GroundHeightField* ground);
    std::unordered_map<const engine::Scatter*, Scattered> scatters_;
};

// One part of a look placed by an object's matrix: its unit-shape copies.
void AddPart(const engine::LookPart& part, const Mat4& objectMatrix, SceneBatches& out);
// The same, `placed` being the object's matrix times the part's own offset
// and rotation (for callers that keep the latter).
void AddTurnedPart(const engine::LookPart& part, const Mat4& placed, SceneBatches& out);

}  // namespace render
