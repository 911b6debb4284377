#pragma once
// The parts of the game state that live in game/ reach the others on the
// game manager's object by their role.

#include <vector>

#include "engine/component.h"
#include "engine/events.h"
#include "engine/game_object.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "family/den_and_cave.h"
#include "family/family_state.h"
#include "family/fossil_chests.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "scenery/sky.h"
#include "scenery/ui_sounds.h"
#include "wildlife/hit_display.h"
#include "wildlife/wildlife_pools.h"

class Menus;
class GameFlow;

template <class T>
class GamePart : public engine::ComponentOf<T> {
public:
    GamePart() = default;
    // A copy looks up its own object's parts.
    GamePart(const GamePart& other) : engine::ComponentOf<T>(other) {}

protected:
    // The parts share one object and go with it, so each is looked up once.
    template <class P>
    P& part() const {
        size_t slot = engine::TypeSlot<P>();
        if (slot >= found_.size()) found_.resize(slot + 1, nullptr);
        engine::Component*& cached = found_[slot];
        if (!cached) cached = this->gameObject().template GetComponent<P>();
        return *static_cast<P*>(cached);
    }
    UiSounds& sounds() const { return part<UiSounds>(); }
    Sky& sky() const { return part<Sky>(); }
    WildlifePools& pools() const { return part<WildlifePools>(); }
    HitDisplay& hits() const { return part<HitDisplay>(); }
    BearVitals& vitals() const { return part<BearVitals>(); }
    BearLevels& levels() const { return part<BearLevels>(); }
    HudFeedback& hud() const { return part<HudFeedback>(); }
    FamilyState& family() const { return part<FamilyState>(); }
    DenAndCave& den() const { return part<DenAndCave>(); }
    FossilChests& chests() const { return part<FossilChests>(); }
    Menus& menus() const { return part<Menus>(); }
    GameFlow& flow() const { return part<GameFlow>(); }
    engine::ProgressStore& store() const { return this->scene().store(); }

private:
    mutable std::vector<engine::Component*> found_;
};
