// The target panel, announcements, the full-screen and hurt flashes and the
// map page.

#include <cctype>
#include <string>

#include "engine/scene.h"
#include "player/bear_vitals.h"
#include "player/hud_feedback.h"
#include "player/player_controller.h"
#include "wildlife/wildlife_events.h"

void HudFeedback::UpdateTargetEnemy(engine::GameObject* newTarget, const std::string& targetName, float targetHealth) {
    // 1: the atlas holds one picture per kind of animal, named after it.
    std::string picture = targetName;
    for (char& c : picture) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    targetPicSprite->spriteName = picture + "Target";

    // 2 and 3: the panel hides ten seconds after the last hit.
    targetPanel->SetActive(true);
    CancelInvoke(&HudFeedback::HideTargetPanel);
    Invoke(&HudFeedback::HideTargetPanel, 10.0f);

    // 4 and 5
    targetNameLabel->text = targetName;
    targetHealthSlider->value = targetHealth;
    curTarget = newTarget;

}

void HudFeedback::UpdateTargetFromEnemy(engine::GameObject* newTarget, const std::string&, float targetHealth) {
    // Poison on some other animal leaves the panel alone, and it does not
    // keep the panel up either.
    if (newTarget && newTarget == curTarget.get()) targetHealthSlider->value = targetHealth;
}

void HudFeedback::LoseTarget() {
    targetPanel->SetActive(false);
    curTarget = nullptr;
}

// The family may keep fighting an animal whose panel has timed out.
void HudFeedback::HideTargetPanel() { targetPanel->SetActive(false); }

namespace {

// Forward from its beginning: the direction first, then the reset. A tween
// the console took away leaves the label still, rather than crashing.
void PlayFromTheStart(engine::TweenBase* tween) {
    if (!tween) return;
    tween->PlayForward();
    tween->ResetToBeginning();
}

}  // namespace

void HudFeedback::MakeAnnouncement(const std::string& announceText) {
    announcementLabel->text = announceText;
    // Restarted from the beginning, so a second announcement replaces the first.
    PlayFromTheStart(announcementLabelAlphaTween);
    PlayFromTheStart(announcementLabelPositionTween);
}

void HudFeedback::FlashScreen() {
    // Forward from where it stands: a flash during a flash does not restart.
    flashSpriteTween->PlayForward();
    Invoke(&HudFeedback::UnflashScreen, 1.5f);
}

void HudFeedback::UnflashScreen() { flashSpriteTween->PlayReverse(); }

engine::Routine HudFeedback::UpdatePlayerMapPosition() {
    while (mapPanel->activeSelf()) {
        engine::Transform& bear = scene().parts().Find<BearVitals>()->curPlayer->transform();
        PlaceOnMap(map_PlayerIconTransform, bear.position());
        // The icon turns with the bear's heading.
        map_PlayerIconTransform->transform.SetEulerAngles({0, 0, -bear.eulerAngles().y});
        if (engine::GameObject* mate = mateOnMap()) PlaceOnMap(map_MateIconTransform, mate->transform.position());
        PlaceChestMarks();
        co_await engine::Wait{0.5f};
    }
}

void HudFeedback::PlaceChestMarks() {
    size_t used = 0;
    for (engine::GameObject* fossil : scene().FindGameObjectsWithTag("Fossil")) {
        if (used == map_ChestIcons.size()) break;
        if (fossil->destroyed() || !fossil->activeInHierarchy()) continue;
        engine::GameObject* mark = map_ChestIcons[used++];
        mark->SetActive(true);
        PlaceOnMap(mark, fossil->transform.position());
    }
    for (size_t i = used; i < map_ChestIcons.size(); ++i) map_ChestIcons[i]->SetActive(false);
}

void HudFeedback::PlaceOnMap(engine::GameObject* icon, engine::Vec3 worldPosition) {
    // The map shows 250 world units as 175 map units, centred on the world
    // origin; the world's x and z are the map's x and y, height is ignored.
    float x = worldPosition.x / 250.0f * 175.0f;
    float y = worldPosition.z / 250.0f * 175.0f;
    // A widget's place in its parent is in canvas units, counted downward,
    // while the map's y points up.
    icon->GetComponent<engine::Widget>()->position = {x, -y};
}

void HudFeedback::ShowExperienceGain(const std::string& announceText) {
    experienceGainLabel->text = "+" + announceText + " EXP";
    // Forward from its beginning: the direction first, then the reset.
    PlayFromTheStart(experienceGainLabelAlphaTween);
    PlayFromTheStart(experienceGainLabelPositionTween);
}


void HudFeedback::FlashHurt() {
    // Forward from its beginning: the direction first, then the reset.
    damageSpriteTween->PlayForward();
    damageSpriteTween->ResetToBeginning();
    Invoke(&HudFeedback::UnflashHurt, 0.2f);
}

void HudFeedback::UnflashHurt() { damageSpriteTween->PlayReverse(); }

void HudFeedback::FindLabelTweens() {
    if (announcementLabel) {
        announcementLabelAlphaTween = announcementLabel->gameObject().GetComponent<engine::AlphaTween>();
        announcementLabelPositionTween = announcementLabel->gameObject().GetComponent<engine::PositionTween>();
    }
    if (experienceGainLabel) {
        experienceGainLabelAlphaTween = experienceGainLabel->gameObject().GetComponent<engine::AlphaTween>();
        experienceGainLabelPositionTween = experienceGainLabel->gameObject().GetComponent<engine::PositionTween>();
    }
}

const engine::ClassInfo& HudFeedback::StaticInfo() {
    using H = HudFeedback;
    static const engine::ClassInfo info = engine::ClassBuilder<H>("HudFeedback")
        .field("targetPanel", &H::targetPanel)
        .field("targetPicSprite", &H::targetPicSprite)
        .field("targetNameLabel", &H::targetNameLabel)
        .field("targetHealthSlider", &H::targetHealthSlider)
        .field("curTarget", &H::curTarget)
        .field("flashSpriteTween", &H::flashSpriteTween)
        .field("damageSpriteTween", &H::damageSpriteTween)
        .field("mapPanel", &H::mapPanel)
        .field("map_PlayerIconTransform", &H::map_PlayerIconTransform)
        .field("map_MateIconTransform", &H::map_MateIconTransform)
        .field("map_ChestIcons", &H::map_ChestIcons)
        .field("announcementLabel", &H::announcementLabel)
        .field("announcementLabelAlphaTween", &H::announcementLabelAlphaTween)
        .field("announcementLabelPositionTween", &H::announcementLabelPositionTween)
        .field("experienceGainLabel", &H::experienceGainLabel)
        .field("experienceGainLabelAlphaTween", &H::experienceGainLabelAlphaTween)
        .field("experienceGainLabelPositionTween", &H::experienceGainLabelPositionTween)
        .method("UpdateTargetEnemy", &H::UpdateTargetEnemy)
        .method("UpdateTargetFromEnemy", &H::UpdateTargetFromEnemy)
        .method("LoseTarget", &H::LoseTarget)
        .method("HideTargetPanel", &H::HideTargetPanel)
        .method("MakeAnnouncement", &H::MakeAnnouncement)
        .method("ShowExperienceGain", &H::ShowExperienceGain)
        .method("FlashScreen", &H::FlashScreen)
        .method("UnflashScreen", &H::UnflashScreen)
        .method("FlashHurt", &H::FlashHurt)
        .method("UnflashHurt", &H::UnflashHurt)
        .method("UpdatePlayerMapPosition", &H::UpdatePlayerMapPosition)
        // The map moves its icons as widgets; the labels' tweens play them.
        .needs<engine::Widget>("map_PlayerIconTransform")
        .needs<engine::Widget>("map_MateIconTransform")
        .needs<engine::Widget>("map_ChestIcons")
        .needs<engine::AlphaTween, engine::PositionTween>("experienceGainLabel")
        .needs<engine::AlphaTween, engine::PositionTween>("announcementLabel")
        .build();
    return info;
}

void HudFeedback::Awake() {
    scene().parts().Provide(this);
    scene().events().Listen<AnimalHealthChanged>(
        this, [this](const AnimalHealthChanged& e) { UpdateTargetFromEnemy(e.animal, e.name, e.healthShare); });
    scene().events().Listen<AnimalLeftFight>(this, [this](const AnimalLeftFight&) { LoseTarget(); });
}
