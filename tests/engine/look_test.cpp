// Looks and scatters as the world data gives them: the part format, the fur
// tint that follows a swapped texture, and where scattered copies stand.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/look.h"
#include "engine/physics/ground.h"
#include "engine/scatter.h"
#include "scene_fixture.h"

namespace {

using engine::Json;
using enginetest::SceneTest;

// Writes a look's parts the way data does, through the reflected field.
class LookTest : public SceneTest {
protected:
    // Returns the setter's error text, which is empty on success. The scene is passed along
    // because parts name their materials, and the name has to be found there.
    std::string SetParts(engine::Look& look, const char* json) {
        return engine::Look::StaticInfo().FindField("parts")->set(look, Json::parse(json), scene);
    }
};

TEST_F(LookTest, PartsReadEveryShapeAndSizeAsANumberOrThreeSides) {
    engine::Look* look = scene.CreateObject("Thing")->AddComponent<engine::Look>();
    ASSERT_EQ(SetParts(*look, R"([
        {"shape": "box", "size": [1, 2, 3], "offset": [0, 1, 0], "rotation": [0, 90, 0]},
        {"shape": "sphere", "size": 0.5},
        {"shape": "capsule"}, {"shape": "cylinder"}, {"shape": "cone"}, {"shape": "strip", "size": [8, 1, 1]}
    ])"), "");
    ASSERT_EQ(look->parts.size(), 6u);
    // Three numbers are taken side by side, while the single 0.5 of the second part is spread over
    // its three sides.
    EXPECT_EQ(look->parts[0].size, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(look->parts[0].offset, (engine::Vec3{0, 1, 0}));
    EXPECT_EQ(look->parts[1].size, (engine::Vec3{0.5f, 0.5f, 0.5f}));
    const engine::LookShape shapes[] = {engine::LookShape::Box,      engine::LookShape::Sphere,
                                        engine::LookShape::Capsule,  engine::LookShape::Cylinder,
                                        engine::LookShape::Cone,     engine::LookShape::Strip};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(look->parts[i].shape, shapes[i]) << i;
    // What is read back is what the data would say.
    Json back = engine::Look::StaticInfo().FindField("parts")->get(*look);
    EXPECT_EQ(back[4]["shape"], "cone");
    // A size given as one number is read back as three, so the text that went in does not come
    // back word for word.
    EXPECT_EQ(back[1]["size"], Json::parse("[0.5, 0.5, 0.5]"));
}

TEST_F(LookTest, AMaterialPartTakesTheColourOfWhateverTextureTheGameSwapsIn) {
    engine::Texture* brown = scene.AddTexture("Brown");
    brown->color = {0.4f, 0.3f, 0.2f, 1};
    engine::Texture* polar = scene.AddTexture("Polar");
    polar->color = {0.9f, 0.9f, 0.9f, 1};
    engine::Material* fur = scene.AddMaterial("Fur", brown);
    engine::Look* look = scene.CreateObject("Bear")->AddComponent<engine::Look>();
    // The parts cover a material alone, a colour with a material, and a colour alone. Where both
    // are given they are multiplied: 0.5 times the polar 0.9 gives the 0.45 expected below.
    ASSERT_EQ(SetParts(*look, R"([{"shape": "sphere", "material": "Fur"}, {"shape": "sphere", "color": [0.5, 0.5, 0.5], "material": "Fur"},
                                  {"shape": "sphere", "color": [0, 0, 1]}])"), "");
    EXPECT_EQ(look->parts[0].DrawColor(), brown->color);
    // The parts are not set again after the swap, so DrawColor has to look up the texture's colour
    // at the time of the call.
    fur->mainTexture = polar;
    EXPECT_EQ(look->parts[0].DrawColor(), polar->color);
    // A darker part of the fur stays darker in every fur.
    EXPECT_FLOAT_EQ(look->parts[1].DrawColor().r, 0.45f);
    // Without a material the part's own colour stands, and the alpha left out of the data is 1.
    EXPECT_EQ(look->parts[2].DrawColor(), (engine::Color{0, 0, 1, 1}));
}

class ScatterTest : public SceneTest {
protected:
    // Makes a new object on each call, with 200 copies asked for around x 100 and z -40. Half
    // sizes of 30 and 20 give the area x 70 to 130 and z -60 to -20. The caller can still change
    // the returned scatter before asking for its placements.
    engine::Scatter& Woods(int seed) {
        engine::GameObject* o = scene.CreateObject("Woods" + std::to_string(seed));
        o->transform.localPosition = {100, 50, -40};
        auto* s = o->AddComponent<engine::Scatter>();
        s->count = 200;
        s->halfSize = {30, 20};
        s->seed = seed;
        return *s;
    }
};

TEST_F(ScatterTest, TheSameSeedGivesTheSameWoodsInsideTheAreaOnTheGround) {
    engine::GroundHeightField* ground = scene.CreateObject("Ground")->AddComponent<engine::GroundHeightField>();
    ground->hillHeight = 4;
    // Two separate objects share seed 3, so equal woods must come from the settings and not from
    // the object.
    std::vector<engine::ScatterPlacement> a = Woods(3).Placements(ground), b = Woods(3).Placements(ground);
    std::vector<engine::ScatterPlacement> other = Woods(4).Placements(ground);
    ASSERT_EQ(a.size(), 200u);
    ASSERT_EQ(b.size(), a.size());
    int moved = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_GE(a[i].position.x, 70);
        EXPECT_LE(a[i].position.x, 130);
        EXPECT_GE(a[i].position.z, -60);
        EXPECT_LE(a[i].position.z, -20);
        // The height comes from the ground at the copy's own x and z; the object's height of 50
        // plays no part here.
        EXPECT_FLOAT_EQ(a[i].position.y, ground->HeightAt(a[i].position.x, a[i].position.z));
        EXPECT_GE(a[i].scale, 0.8f);
        EXPECT_LE(a[i].scale, 1.2f);
        moved += a[i].position == other[i].position ? 0 : 1;
    }
    EXPECT_EQ(moved, 200) << "another seed, other woods";
}

TEST_F(ScatterTest, NothingStandsNearAKeptClearObjectNorAlongThePathOfItsChildren) {
    engine::Scatter& woods = Woods(5);
    engine::GameObject* den = scene.CreateObject("Den");
    den->transform.localPosition = {90, 0, -30};
    engine::GameObject* river = scene.CreateObject("River");
    // Both points lie 10 outside the area, farther than the clear radius of 6, so clearing around
    // the points alone would remove nothing. The strip along z -45 is kept free only if the line
    // between them counts.
    for (float x : {60.0f, 140.0f}) scene.CreateObject("Point", river)->transform.localPosition = {x, 0, -45};
    woods.keepClearOf = {den, river};
    woods.clearRadius = 6;
    std::vector<engine::ScatterPlacement> kept = woods.Placements(nullptr);
    // Copies that stand too near are left out, not moved elsewhere. The strip takes 60 by 12 and
    // the den's circle about 113, together some 833 of the area's 2400, so an even spread keeps
    // around 130 of the 200.
    EXPECT_LT(kept.size(), 200u);
    EXPECT_GT(kept.size(), 100u);
    for (const auto& p : kept) {
        // Distance is measured on the ground plane: the den is at height 0 and the copies at 50,
        // and that gap must not count as clearance.
        EXPECT_GE(std::hypot(p.position.x - 90, p.position.z + 30), 6) << p.position.x << " " << p.position.z;
        // The river runs straight along z = -45 between its two points.
        EXPECT_GE(std::fabs(p.position.z + 45), 6) << p.position.x << " " << p.position.z;
        EXPECT_EQ(p.position.y, 50) << "no ground: the object's own height";
    }
}

}  // namespace
