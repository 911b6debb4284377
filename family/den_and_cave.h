#pragma once
// The den, found once in the save's whole history, with the HUD's den action
// group shown while the bear is inside; and the cave that keeps the rain
// out. One part of the game state, on the game manager's object.

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

class DenAndCave : public engine::ComponentOf<DenAndCave> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* denActions = nullptr;
    engine::GameObject* outsideActions = nullptr;
    engine::GameObject* denPanel = nullptr;
    engine::GameObject* denCenterTransform = nullptr;
    bool denIsDiscovered = false;
    bool isInDen = false;
    engine::Sprite* denMapIcon = nullptr;

    void Awake() override;

    void EnteredDen();
    void ExitDen();
    void ShowInsideMenus();
    void ShowOutsideMenus();
    void EnteredCave();
    void ExitCave();
    engine::GameObject* GetDenCenter() const { return denCenterTransform; }
};
