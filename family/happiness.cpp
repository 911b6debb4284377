// The family's happiness flags. They are state only: nothing else reads them.
// Each member runs the same chain with its own flags and timed call.

#include "game/sim_manager.h"
#include "player/bear_vitals.h"

void SimManager::GainHappiness(bool& lose, bool& gain, void (SimManager::*startLosing)()) {
    CancelInvoke(startLosing);
    lose = false;
    gain = true;
}

void SimManager::StopGainingHappiness(bool& gain, void (SimManager::*startLosing)()) {
    gain = false;
    CancelInvoke(startLosing);
    Invoke(startLosing, vitals().loseDelay);
}

void SimManager::MateGainHappiness() {
    GainHappiness(mateLoseHappiness, mateGainHappiness, &SimManager::MateStartLosingHappiness);
}
void SimManager::MateStartLosingHappiness() { mateLoseHappiness = true; }
void SimManager::MateStopGainingHappiness() {
    StopGainingHappiness(mateGainHappiness, &SimManager::MateStartLosingHappiness);
}

void SimManager::Pup1GainHappiness() {
    GainHappiness(pup1LoseHappiness, pup1GainHappiness, &SimManager::Pup1StartLosingHappiness);
}
void SimManager::Pup1StartLosingHappiness() { pup1LoseHappiness = true; }
void SimManager::Pup1StopGainingHappiness() {
    StopGainingHappiness(pup1GainHappiness, &SimManager::Pup1StartLosingHappiness);
}

void SimManager::Pup2GainHappiness() {
    GainHappiness(pup2LoseHappiness, pup2GainHappiness, &SimManager::Pup2StartLosingHappiness);
}
void SimManager::Pup2StartLosingHappiness() { pup2LoseHappiness = true; }
void SimManager::Pup2StopGainingHappiness() {
    StopGainingHappiness(pup2GainHappiness, &SimManager::Pup2StartLosingHappiness);
}
