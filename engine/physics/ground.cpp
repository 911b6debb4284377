/*
 * Turns a ground's listed samples or hill settings into one height field and answers height
 * questions from it. The field is built on the first read or on enabling, and changed settings
 * show only after another build. Each build takes a fresh number, which remembered heights are
 * checked against. While enabled, the ground is signed up with the scene's physics world, if it
 * has one.
 */
#include "engine/physics/ground.h"

#include <cstring>
#include <string>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/physics_world.h"
#include "engine/reflection.h"

namespace engine {

namespace {
// Samples along a side; beyond this a generated ground eats memory for no
// visible gain.
constexpr int kMaxResolution = 2049;
}  // namespace

const ClassInfo& GroundHeightField::StaticInfo() {
    using G = GroundHeightField;
    static const ClassInfo info = ClassBuilder<G>("GroundHeightField")
                                      .field("origin", &G::origin)
                                      .field("cellSize", &G::cellSize)
                                      .field("columns", &G::columns)
                                      .field("rows", &G::rows)
                                      .field("heights", &G::heights)
                                      .field("hillHeight", &G::hillHeight)
                                      .field("hillScale", &G::hillScale)
                                      .field("extent", &G::extent)
                                      .field("resolution", &G::resolution)
                                      .method("HeightAt", &G::HeightAt)
                                      .method("Rebuild", &G::Rebuild)
                                      .build();
    return info;
}

GroundHeightField::~GroundHeightField() {
    // The link is empty once disabling has signed the ground off or the world has gone, so this
    // never calls a dead world.
    if (link_.world) link_.world->Remove(*this);
}

void GroundHeightField::OnEnable() {
    // Builds again even if an earlier read already did, since fields may have changed in between.
    Rebuild();
    if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void GroundHeightField::OnDisable() {
    if (link_.world) link_.world->Remove(*this);
}

float GroundHeightField::HeightAt(float x, float z) const { return field().HeightAt(x, z); }

float GroundHeightField::RememberedHeightAt(float x, float z, HeightMemo& memo) const {
    // Comes before the memo check: a first read builds here and changes build_.
    const HeightField& f = field();
    // Comparing bits lets a repeated NaN match, which == never would; 0 and -0 merely count as
    // different spots.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (memo.build == build_ && same(memo.x, x) && same(memo.z, z)) return memo.height;
    memo = {x, z, f.HeightAt(x, z), build_};
    return memo.height;
}

const HeightField& GroundHeightField::field() const {
    if (!built_) Build();
    return field_;
}

void GroundHeightField::Rebuild() { Build(); }

void GroundHeightField::Build() const {
    static uint64_t builds = 0;
    built_ = true;
    // Counting starts at 1, so a fresh memo's 0 matches no build.
    build_ = ++builds;
    const std::string where = "ground '" + gameObject().name + "': ";
    if (heights.empty()) {
        int n = resolution;
        if (n > kMaxResolution) {
            log::Error(where + "resolution " + std::to_string(n) + " is more than " + std::to_string(kMaxResolution));
            n = kMaxResolution;
        }
        // Only the base height comes from origin. The defaults, extent 250 and 251 samples, give
        // cells of 500 / 250 = 2 units.
        field_ = HeightField::RollingHills(extent, n, hillHeight, hillScale, origin.y);
        return;
    }
    // Signs are checked first because -2 x -3 would wrap round to 6 as size_t and pass for six
    // heights.
    bool sized = columns > 0 && rows > 0 && static_cast<size_t>(columns) * static_cast<size_t>(rows) == heights.size();
    if (!sized || !(cellSize > 0)) {
        log::Error(where + "expected columns x rows = " + std::to_string(columns) + " x " + std::to_string(rows) +
                   " heights over cells larger than 0, got " + std::to_string(heights.size()) +
                   " heights; the ground is flat");
        field_ = HeightField(0, 0, 1, 1, 1, {0}, origin.y);
        return;
    }
    field_ = HeightField(origin.x, origin.z, cellSize, columns, rows, heights, origin.y);
}

}  // namespace engine
