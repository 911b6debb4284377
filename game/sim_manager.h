#pragma once
// The game state's facade. The world data, the HUD's buttons, the timed calls
// they name and the console address the game state as `SimManager` fields and
// methods; behind those names the state lives in its owners, the parts that
// come with this component on the game manager's object:
//
//   scenery/   Sky (day, night, rain, time text), UiSounds
//   wildlife/  WildlifePools (pools, animals out, roar reach), HitDisplay
//   player/    BearVitals (needs, health, energy, meals), BearLevels, HudFeedback
//   family/    FamilyState (mate, cubs, treats, the family's fights),
//              DenAndCave, FossilChests
//   game/      Menus (pages and settings), GameFlow (start-up, restart, erase)
//
// This class's table forwards each name to its owner, and its hooks run the
// owners' per-frame steps in the order the game has always had.

#include <string>

#include "engine/component.h"
#include "engine/reflection.h"
#include "game/game_flow.h"
#include "game/game_part.h"
#include "game/menus.h"

class SimManager : public GamePart<SimManager> {
public:
    static const engine::ClassInfo& StaticInfo();

    using Dinosaurs = WildlifePools::Dinosaurs;
    using DinoInfo = Menus::DinoInfo;
    using UnlockableItem = Menus::UnlockableItem;

    // Set when the play starts; the console and the tests find the game
    // state of the running play through it.
    static SimManager* instance;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The bear's hit shows its target, and the family joins the fight; losing
    // the target, the family leaves it.
    void UpdateTargetEnemy(engine::GameObject* newTarget, const std::string& targetName, float targetHealth);
    void LoseTarget();

    // The owners, by their role.
    using GamePart<SimManager>::sounds;
    using GamePart<SimManager>::sky;
    using GamePart<SimManager>::pools;
    using GamePart<SimManager>::hits;
    using GamePart<SimManager>::vitals;
    using GamePart<SimManager>::levels;
    using GamePart<SimManager>::hud;
    using GamePart<SimManager>::family;
    using GamePart<SimManager>::den;
    using GamePart<SimManager>::chests;
    using GamePart<SimManager>::menus;
    using GamePart<SimManager>::flow;
};
