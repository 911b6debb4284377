#pragma once
// What the HUD shows of the play as it happens: the target panel, the
// announcements and the experience gain, the full-screen and hurt flashes,
// and the bear's place on the map. One part of the game state, on the game
// manager's object.

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"

class HudFeedback : public engine::ComponentOf<HudFeedback> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* targetPanel = nullptr;
    engine::Sprite* targetPicSprite = nullptr;
    engine::Label* targetNameLabel = nullptr;
    engine::Slider* targetHealthSlider = nullptr;
    engine::ObjectHandle curTarget;
    engine::AlphaTween* flashSpriteTween = nullptr;
    engine::AlphaTween* damageSpriteTween = nullptr;
    engine::GameObject* mapPanel = nullptr;
    engine::GameObject* map_PlayerIconTransform = nullptr;
    engine::GameObject* map_MateIconTransform = nullptr;
    // Marks for the fossils still out in the world (each becomes a chest when
    // found); one mark a fossil, the spare marks hidden.
    std::vector<engine::GameObject*> map_ChestIcons;
    engine::Label* announcementLabel = nullptr;
    engine::AlphaTween* announcementLabelAlphaTween = nullptr;
    engine::PositionTween* announcementLabelPositionTween = nullptr;
    engine::Label* experienceGainLabel = nullptr;
    engine::AlphaTween* experienceGainLabelAlphaTween = nullptr;
    engine::PositionTween* experienceGainLabelPositionTween = nullptr;

    // Who the map follows besides the bear (the first mate candidate); the
    // game state wires it.
    std::function<engine::GameObject*()> mateOnMap = [] { return nullptr; };

    void Awake() override;
    // Takes the label tweens from their labels.
    void FindLabelTweens();

    void UpdateTargetEnemy(engine::GameObject* newTarget, const std::string& targetName, float targetHealth);
    void UpdateTargetFromEnemy(engine::GameObject* newTarget, const std::string& targetName, float targetHealth);
    void LoseTarget();
    void HideTargetPanel();
    void MakeAnnouncement(const std::string& announceText);
    void ShowExperienceGain(const std::string& announceText);
    void FlashScreen();
    void UnflashScreen();
    void FlashHurt();
    void UnflashHurt();
    engine::Routine UpdatePlayerMapPosition();

private:
    void PlaceChestMarks();
    void PlaceOnMap(engine::GameObject* icon, engine::Vec3 worldPosition);
};
