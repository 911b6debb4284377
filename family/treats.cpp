// The family's treats: in stock, earned by kills, and dropped before the bear
// for the family to walk to and eat.

#include <string>

#include "engine/scene.h"
#include "family/family_state.h"
#include "family/mate_behavior_controller.h"
#include "player/bear_levels.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "scenery/ui_sound.h"

namespace {

// One drop, then a wait before the next.
constexpr float kTreatBlockSeconds = 5;
// Dropped this far ahead of the bear.
constexpr float kDropAhead = 2;
constexpr int kTreatExperience = 100;

}  // namespace

void FamilyState::ShowTreatCount(int treatIndex) {
    size_t i = static_cast<size_t>(treatIndex);
    if (i < treatCountLabels.size() && treatCountLabels[i])
        treatCountLabels[i]->text = std::to_string(treatCounts[i]) + "x";
    scene().store().SetInt("TreatCount" + std::to_string(treatIndex), treatCounts[i]);
}

void FamilyState::GainTreat(int treatIndex) {
    if (treatIndex < 0 || static_cast<size_t>(treatIndex) >= treatCounts.size()) return;
    int& stock = treatCounts[static_cast<size_t>(treatIndex)];
    stock = engine::SaturatingAdd(stock, 1);
    ShowTreatCount(treatIndex);
}

void FamilyState::SpawnTreat(int treatIndex) {
    if (treatIndex < 0 || static_cast<size_t>(treatIndex) >= treatCounts.size()) return;
    size_t i = static_cast<size_t>(treatIndex);
    if (treatCounts[i] <= 0 || !mateIsBonded || !canSpawnTreat) return;
    canSpawnTreat = false;
    Invoke(&FamilyState::AllowTreatSpawn, kTreatBlockSeconds);
    --treatCounts[i];
    ShowTreatCount(treatIndex);
    engine::Transform& bear = scene().parts().Find<BearVitals>()->curPlayer->transform();
    engine::GameObject* treat = nullptr;
    if (i < treatPrefabs.size())
        treat = scene().Instantiate(treatPrefabs[i], bear.position() + bear.forward() * kDropAhead,
                                    engine::Quat::Identity());
    PlayUiSound(*this, treatSpawnSound);
    // A treat nobody can go for stays where it lies.
    if (treat)
        for (MateBehaviorController* member : FamilyMembers()) member->EatTreat(treat);
    scene().parts().Find<BearLevels>()->GainExperience(kTreatExperience);
}

void FamilyState::FeedTreat1() { SpawnTreat(0); }
void FamilyState::FeedTreat2() { SpawnTreat(1); }
void FamilyState::FeedTreat3() { SpawnTreat(2); }

void FamilyState::AllowTreatSpawn() { canSpawnTreat = true; }
