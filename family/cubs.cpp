// The cubs' birth at the den.

#include "engine/scene.h"
#include "family/den_and_cave.h"
#include "family/family_state.h"
#include "family/mate_follow_behavior.h"
#include "player/hud_feedback.h"
#include "scenery/ui_sound.h"

void FamilyState::BreedPup1() {
    BreedPup(hasPup1, pup1CurrentLevel, pup1Prefab, pup1Animal, pup1AvailablePanel, "HasPup1", "pup1CurrentLevel");
}

void FamilyState::BreedPup2() {
    BreedPup(hasPup2, pup2CurrentLevel, pup2Prefab, pup2Animal, pup2AvailablePanel, "HasPup2", "pup2CurrentLevel");
}

// Neither the bear's level nor the bond is tested: the family menu offers
// the birth only once its cover is lifted.
void FamilyState::BreedPup(bool& has, int& level, engine::TemplateRef prefab, engine::ObjectHandle& animal,
                           engine::GameObject* availablePanel, const char* hasKey, const char* levelKey) {
    if (has) return;
    // The two keys of one birth are one change.
    scene().store().SetInts({{hasKey, 1}, {levelKey, 1}});
    engine::GameObject* den = scene().parts().Find<DenAndCave>()->GetDenCenter();
    engine::Vec3 at = den ? den->transform.position() : engine::Vec3{};
    // The cub stays an egg until the next start hatches it.
    animal = scene().Instantiate(prefab, at, engine::Quat::Identity());
    if (engine::GameObject* cub = animal.get())
        if (auto* follow = cub->GetComponent<MateFollowBehavior>()) follow->SetBornVariables(den);
    scene().Instantiate(breedParticles, at, engine::Quat::Identity());
    PlayUiSound(*this, breedSound);
    has = true;
    level = 1;
    if (availablePanel) availablePanel->SetActive(false);
    scene().parts().Find<HudFeedback>()->MakeAnnouncement("You had a bear cub!");
}
