// The default world: it builds, wakes and plays; start-up finds every
// reference it dereferences; every button in it reaches its method.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/world_builder.h"
#include "engine/log.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "game/registry.h"
#include "game/sim_manager.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_behavior_controller.h"

namespace {

using engine::GameObject;
using engine::Json;

// Holds one scene with its own registry and in-memory store. Build only constructs the world; a
// test that wants it running must call Awaken and then Frames, while the tests of references,
// layout and page data look at it as built.
class DefaultWorldTest : public ::testing::Test {
protected:
    DefaultWorldTest() {
        RegisterGameClasses(registry);
        // Collects error lines alone, so that a test can end by requiring the list to be empty;
        // lower levels are dropped.
        engine::log::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) errors.push_back(line);
        });
        // The pointer is static and may still refer to the scene of an earlier test in this
        // process.
        SimManager::instance = nullptr;
    }
    // Runs before the members are destroyed. The sink writes to errors, which goes first as the
    // last one declared, so a line logged while the scene is torn down would otherwise reach a
    // dead vector.
    ~DefaultWorldTest() override { engine::log::SetSink({}); }

    void Build() {
        content::BuildResult built = content::BuildWorld(scene, registry, content::DefaultWorldText(), "world.json");
        ASSERT_TRUE(built.ok) << built.error;
        EXPECT_FLOAT_EQ(built.groundExtent, 250);
    }

    // Advances in fixed steps of 1/60 s, so 400 frames are about 6.7 simulated seconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60);
    }

    engine::ComponentRegistry registry;
    engine::MemoryStore store;
    // Constructed from store, so store has to stay declared above it; that order also makes the
    // store outlive the scene.
    engine::Scene scene{store, 7u};
    std::vector<std::string> errors;
};

TEST_F(DefaultWorldTest, BuildsWakesAndPlays) {
    Build();
    scene.Awaken();
    Frames(400);
    ASSERT_NE(SimManager::instance, nullptr);
    EXPECT_EQ(SimManager::instance, scene.Find("GameState")->GetComponent<SimManager>());
    // The pools are filled and the spawners switched on after start-up.
    EXPECT_TRUE(SimManager::instance->pools().spawningComplete);
    EXPECT_EQ(scene.FindGameObjectsWithTag("Fossil").size(), 8u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Runs without Awaken, so it judges the references as the world text sets them, before play can
// fill in more.
TEST_F(DefaultWorldTest, EveryReferenceIsSetButThoseFilledDuringPlay) {
    Build();
    content::BuildResult complete = content::CheckRequiredReferences(scene, "world.json");
    EXPECT_TRUE(complete.ok) << complete.error;
}

// Breaks a single reference in a complete world, so the refusal can only come from that one.
TEST_F(DefaultWorldTest, AWorldMissingAReferenceTheGameNeedsIsRefusedByName) {
    Build();
    scene.Find("GameState")->GetComponent<BearVitals>()->healthSlider = nullptr;
    content::BuildResult complete = content::CheckRequiredReferences(scene, "world.json");
    EXPECT_FALSE(complete.ok);
    // The pointer was cleared through BearVitals, yet the message must place the field under
    // SimManager.
    EXPECT_NE(complete.error.find(R"(object "GameState" > SimManager > fields.healthSlider)"), std::string::npos)
        << complete.error;
}

TEST_F(DefaultWorldTest, EveryButtonReachesItsMethod) {
    Build();
    scene.Awaken();
    Frames(2);
    std::vector<engine::Button*> buttons;
    for (const auto& object : scene.objects())
        if (auto* b = object->GetComponent<engine::Button>()) buttons.push_back(b);
    // Guards the loop below, which would pass without checking anything if no buttons were found.
    ASSERT_GE(buttons.size(), 14u);
    // Pressed in file order, as a player might: menus open and close, the
    // settings change and the progress is erased; the game plays on after.
    for (engine::Button* b : buttons) {
        // Both halves of a click must report success, as a button may act on either.
        EXPECT_TRUE(b->Press()) << b->gameObject().name;
        EXPECT_TRUE(b->Release()) << b->gameObject().name;
        // Climbs from the button through each parent to the root; a single ancestor without a
        // Widget fails the test.
        for (GameObject* o = &b->gameObject(); o; o = o->parent())
            EXPECT_TRUE(o->GetComponent<engine::Widget>())
                << b->gameObject().name << " outside the widget tree at " << o->name;
        EXPECT_TRUE(b->gameObject().GetComponent<engine::Widget>()->catchesFingers) << b->gameObject().name;
    }
    // Ten more seconds of play, so that errors which surface some time after the presses are
    // caught too.
    Frames(600);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Checking two opposite corners is enough, since an upright rectangle whose min and max lie on the
// canvas lies on it entirely.
TEST_F(DefaultWorldTest, EveryWidgetIsOnTheCanvas) {
    Build();
    const engine::Rect canvas{{0, 0}, engine::kReferenceCanvas};
    int widgets = 0;
    for (const auto& object : scene.objects()) {
        auto* w = object->GetComponent<engine::Widget>();
        if (!w) continue;
        ++widgets;
        engine::Rect r = w->rect();
        EXPECT_TRUE(canvas.Contains(r.min) && canvas.Contains(r.max))
            << object->name << " spans (" << r.min.x << ", " << r.min.y << ") to (" << r.max.x << ", " << r.max.y
            << ")";
    }
    // Keeps the loop from passing on a world with few or no widgets.
    EXPECT_GT(widgets, 100);
}

TEST(DefaultWorldText, IsTheDataFileByteForByte) {
    // Binary mode prevents newline translation, which would break a byte-for-byte comparison.
    std::ifstream file(BEARSIM_SOURCE_DIR "/content/world.json", std::ios::binary);
    ASSERT_TRUE(file) << "cannot read content/world.json";
    std::ostringstream text;
    text << file.rdbuf();
    // Comparing inside EXPECT_TRUE keeps a failure to one short message, where EXPECT_EQ would
    // print both texts in full.
    EXPECT_TRUE(text.str() == content::DefaultWorldText()) << "the compiled-in world differs from content/world.json";
}

}  // namespace

namespace {

// The animal pages follow the kinds' own numbers: health, attack and speed as
// shares of the largest in the world, temper from how the kind behaves.
TEST_F(DefaultWorldTest, EveryKindHasAnAnimalPageDrawnFromItsNumbers) {
    Build();
    const Menus& menus = *scene.Find("GameState")->GetComponent<Menus>();
    const WildlifePools& pools = *scene.Find("GameState")->GetComponent<WildlifePools>();
    std::vector<const EnemyAggressiveScript*> fighters;
    std::vector<std::string> kinds;
    for (const auto* list : {&pools.enemyDinosaurList, &pools.snackFishList})
        for (const WildlifePools::Dinosaurs& pool : *list) {
            kinds.push_back(pool.dinoPrefab.root->name);
            // Pushed even when null, for kinds without a fighting script, so that fighters[i] and
            // kinds[i] stay in step.
            fighters.push_back(pool.dinoPrefab.root->GetComponent<EnemyAggressiveScript>());
        }
    // The largest value of each number over all kinds. They are floats, so the integer health and
    // attack values divide into fractions below instead of truncating to 0.
    float health = 0, attack = 0, speed = 0;
    for (const EnemyAggressiveScript* f : fighters)
        if (f) {
            health = std::max(health, static_cast<float>(f->maxHealth));
            attack = std::max(attack, static_cast<float>(f->attackDamage));
            speed = std::max(speed, f->movementSpeed);
        }
    // With the lookup below this works in both directions: each kind needs a page, and no extra
    // page can be left over.
    ASSERT_EQ(menus.dinosaurInformationArray.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        std::string picture = kinds[i];
        // Only the first letter changes, so "Wolf" becomes "wolfPicture". The cast to unsigned
        // char is needed because tolower is undefined for negative values.
        picture[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(picture[0])));
        picture += "Picture";
        auto page = std::find_if(menus.dinosaurInformationArray.begin(), menus.dinosaurInformationArray.end(),
                                 [&](const Menus::DinoInfo& d) { return d.dinoPicName == picture; });
        ASSERT_NE(page, menus.dinosaurInformationArray.end()) << "no page for " << kinds[i];
        const EnemyAggressiveScript* f = fighters[i];
        auto* behaviour = f ? f->gameObject().GetComponent<EnemyBehaviorController>() : nullptr;
        // An aggressive kind shows its full chance to react, a neutral one half of it, and any
        // other none: a chance of 0.8 gives 0.8, 0.4 or 0.
        float temper = !behaviour ? 0
                       : behaviour->myBehavior == BehaveType::Aggressive ? behaviour->chanceToReact
                       : behaviour->myBehavior == BehaveType::Neutral   ? behaviour->chanceToReact / 2
                                                                         : 0;
        // The tolerance leaves room for pages written to two decimals, which are off by at most
        // 0.005: a share of 2/3 given as 0.67 differs by about 0.003.
        EXPECT_NEAR(page->aggressionAmount, temper, 0.006) << kinds[i];
        EXPECT_NEAR(page->healthAmount, f ? f->maxHealth / health : 0, 0.006) << kinds[i];
        EXPECT_NEAR(page->attackAmount, f ? f->attackDamage / attack : 0, 0.006) << kinds[i];
        EXPECT_NEAR(page->speedAmount, f ? f->movementSpeed / speed : 0, 0.006) << kinds[i];
    }
}

TEST_F(DefaultWorldTest, EightFursDifferAtAGlanceAndUnlockOverTheLevels) {
    Build();
    const Menus& menus = *scene.Find("GameState")->GetComponent<Menus>();
    // Both lists must have eight entries before the loops index them side by side.
    ASSERT_EQ(menus.altAnimalColors.size(), 8u);
    ASSERT_EQ(menus.colorUnlockables.size(), 8u);
    EXPECT_EQ(menus.colorUnlockables.front().lockedUntilLevel, 1);
    EXPECT_EQ(menus.colorUnlockables.back().lockedUntilLevel, 50);
    for (size_t i = 0; i < 8; ++i) {
        if (i > 0) {
            // Strictly greater, so no two furs may unlock at the same level.
            EXPECT_GT(menus.colorUnlockables[i].lockedUntilLevel, menus.colorUnlockables[i - 1].lockedUntilLevel);
        }
        // Compares each fur with the earlier ones only, which covers every pair once: 28 pairs for
        // eight furs.
        for (size_t j = 0; j < i; ++j) {
            engine::Color a = menus.altAnimalColors[i]->color, b = menus.altAnimalColors[j]->color;
            // Adds up the differences of the three channels: 0.1, 0.05 and 0.02 make 0.17, which
            // is too close to pass.
            float apart = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
            EXPECT_GT(apart, 0.2f) << menus.colorUnlockables[i].name << " and " << menus.colorUnlockables[j].name;
        }
    }
}

}  // namespace
