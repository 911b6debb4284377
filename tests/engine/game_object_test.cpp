#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

// Switches its object (or its parent) off while being switched on, as a menu
// panel that starts hidden does: the kept flags must follow a change made
// from inside a hook.
class Hider : public ComponentOf<Hider> {
public:
    static const ClassInfo& StaticInfo();
    GameObject* hide = nullptr;
    void OnEnable() override {
        if (hide) hide->SetActive(false);
    }
};

const ClassInfo& Hider::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Hider>("Hider").build();
    return info;
}

// What the kept flags must always say: read from the active flags up the parents.
bool WalkedActive(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

class KeptActiveFlags : public enginetest::SceneTest {
protected:
    void ExpectInLine(const std::string& step) {
        for (GameObject* o : objects) {
            ASSERT_EQ(o->activeInHierarchy(), WalkedActive(*o)) << o->name << " after " << step;
            for (const auto& c : o->components())
                ASSERT_EQ(c->isActiveAndEnabled(), c->enabled() && !o->destroyed() && WalkedActive(*o))
                    << o->name << " after " << step;
        }
    }
    std::vector<GameObject*> objects;
};

// Random activations, switches and moves in the tree (a move may take a
// whole branch under an inactive parent or out of one), with the flags
// compared against a walk up the parents after every one of them.
TEST_F(KeptActiveFlags, FollowEveryActivationSwitchAndMoveInTheTree) {
    for (int i = 0; i < 8; ++i) {
        GameObject* parent = i == 0 ? nullptr : objects[static_cast<size_t>(i - 1) / 2];
        GameObject* o = scene.CreateObject("o" + std::to_string(i), parent);
        o->AddComponent<Hider>();
        objects.push_back(o);
    }
    scene.Awaken();
    Random random(7);
    auto pick = [&] { return objects[static_cast<size_t>(random.Range(0, static_cast<int>(objects.size())))]; };
    for (int step = 0; step < 400; ++step) {
        GameObject* o = pick();
        std::string what;
        switch (random.Range(0, 4)) {
            case 0:
                o->SetActive(!o->activeSelf());
                what = "activating " + o->name;
                break;
            case 1: {
                Component& c = *o->components().front();
                c.SetEnabled(!c.enabled());
                what = "switching " + o->name;
                break;
            }
            case 2: {
                GameObject* to = random.Range(0, 4) == 0 ? nullptr : pick();
                o->SetParent(to);
                what = "moving " + o->name;
                break;
            }
            case 3: {
                // Hides an ancestor (or itself) from inside its enable step.
                auto* hider = static_cast<Hider*>(o->components().front().get());
                hider->hide = o->parent() ? o->parent() : o;
                o->SetActive(false);
                o->SetActive(true);
                hider->hide = nullptr;
                what = "hiding from " + o->name;
                break;
            }
        }
        ExpectInLine(what);
    }
}

TEST_F(KeptActiveFlags, FollowCopiesAndDestruction) {
    GameObject* holder = scene.CreateObject("holder");
    GameObject* tmpl = scene.CreateTemplate("animal");
    GameObject* leg = scene.CreateObject("leg", tmpl);
    leg->AddComponent<Hider>();
    tmpl->AddComponent<Hider>();
    scene.Awaken();
    holder->SetActive(false);
    // Copied straight under an inactive holder, as the pools make their animals.
    GameObject* parked = scene.Instantiate(*tmpl, {}, Quat::Identity(), holder);
    GameObject* out = scene.Instantiate(*tmpl, {}, Quat::Identity());
    objects = {holder, parked, parked->children().front(), out, out->children().front()};
    ExpectInLine("copying");
    EXPECT_FALSE(parked->components().front()->isActiveAndEnabled());
    EXPECT_TRUE(out->children().front()->components().front()->isActiveAndEnabled());

    parked->SetParent(nullptr);
    ExpectInLine("handing out");
    scene.Destroy(out);
    ExpectInLine("destroying");
    EXPECT_FALSE(out->children().front()->components().front()->isActiveAndEnabled());
    scene.Frame(1.0f / 60);
    objects = {holder, parked, parked->children().front()};
    ExpectInLine("the end of the frame");
}

}  // namespace
