// The family's happiness flags. They are state only: nothing else reads them.
// Each member runs the same chain with its own flags and timed call.

#include "engine/scene.h"
#include "family/family_state.h"
#include "player/bear_vitals.h"

// The pending timed call is cancelled first; left running, it would set the lose flag again in the
// middle of a gain.
void FamilyState::GainHappiness(bool& lose, bool& gain, void (FamilyState::*startLosing)()) {
    CancelInvoke(startLosing);
    lose = false;
    gain = true;
}

// The lose flag is not set here but by the timed call, once the delay has passed. Cancelling
// before scheduling means a repeated stop restarts the countdown instead of queueing a second
// call.
void FamilyState::StopGainingHappiness(bool& gain, void (FamilyState::*startLosing)()) {
    gain = false;
    CancelInvoke(startLosing);
    Invoke(startLosing, scene().parts().Find<BearVitals>()->loseDelay);
}

// Both flags and the timed method must belong to the same member, or the cancel would miss that
// member's own pending call.
void FamilyState::MateGainHappiness() {
    GainHappiness(mateLoseHappiness, mateGainHappiness, &FamilyState::MateStartLosingHappiness);
}
void FamilyState::MateStartLosingHappiness() { mateLoseHappiness = true; }
void FamilyState::MateStopGainingHappiness() {
    StopGainingHappiness(mateGainHappiness, &FamilyState::MateStartLosingHappiness);
}

void FamilyState::Pup1GainHappiness() {
    GainHappiness(pup1LoseHappiness, pup1GainHappiness, &FamilyState::Pup1StartLosingHappiness);
}
void FamilyState::Pup1StartLosingHappiness() { pup1LoseHappiness = true; }
void FamilyState::Pup1StopGainingHappiness() {
    StopGainingHappiness(pup1GainHappiness, &FamilyState::Pup1StartLosingHappiness);
}

void FamilyState::Pup2GainHappiness() {
    GainHappiness(pup2LoseHappiness, pup2GainHappiness, &FamilyState::Pup2StartLosingHappiness);
}
void FamilyState::Pup2StartLosingHappiness() { pup2LoseHappiness = true; }
void FamilyState::Pup2StopGainingHappiness() {
    StopGainingHappiness(pup2GainHappiness, &FamilyState::Pup2StartLosingHappiness);
}
