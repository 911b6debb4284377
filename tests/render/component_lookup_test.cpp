// The drawing's kept component lookup gives what GetComponent gives: by base
// class as well as by the class itself, the first in the object's order, for
// every object whatever was asked before.

#include <gtest/gtest.h>

#include "engine/collider.h"
#include "engine/look.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "render/component_lookup.h"

namespace {

TEST(ComponentLookupTest, AnswersAsGetComponentForEveryObjectAndClass) {
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
    engine::GameObject* ball = scene.CreateObject("ball");
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    engine::GameObject* crate = scene.CreateObject("crate");
    auto* look = crate->AddComponent<engine::Look>();
    auto* box = crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::SphereCollider>();
    engine::GameObject* bare = scene.CreateObject("bare");
    // Asked twice each, so the second answer comes from what was kept.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(render::ComponentIn<engine::Collider>(*ball), sphere);
        EXPECT_EQ(render::ComponentIn<engine::SphereCollider>(*ball), sphere);
        EXPECT_EQ(render::ComponentIn<engine::Look>(*ball), nullptr);
        EXPECT_EQ(render::ComponentIn<engine::BoxCollider>(*ball), nullptr);
        EXPECT_EQ(render::ComponentIn<engine::Collider>(*crate), box);
        EXPECT_EQ(render::ComponentIn<engine::Look>(*crate), look);
        EXPECT_EQ(render::ComponentIn<engine::Collider>(*bare), nullptr);
        EXPECT_EQ(render::SceneComponentIn<engine::Look>(scene), look);
        EXPECT_EQ(render::SceneComponentIn<engine::Collider>(scene), sphere);
    }
    // A destroyed object's are passed over, as the scene's own search does.
    scene.Destroy(ball);
    ASSERT_TRUE(ball->destroyed());
    EXPECT_EQ(render::SceneComponentIn<engine::Collider>(scene), box);
}

}  // namespace
