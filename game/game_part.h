#pragma once
// The parts of the game state that live in game/ reach the others on the
// game manager's object by their role.

#include "engine/component.h"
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
protected:
    template <class P>
    P& part() const {
        return *this->gameObject().template GetComponent<P>();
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
};
