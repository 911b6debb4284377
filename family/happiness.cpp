// The family's happiness flags. They are state only: nothing else reads them.

#include "game/sim_manager.h"

void SimManager::MateGainHappiness() {
    CancelInvoke(&SimManager::MateStartLosingHappiness);
    mateLoseHappiness = false;
    mateGainHappiness = true;
}
void SimManager::MateStartLosingHappiness() { mateLoseHappiness = true; }
void SimManager::MateStopGainingHappiness() {
    mateGainHappiness = false;
    CancelInvoke(&SimManager::MateStartLosingHappiness);
    Invoke(&SimManager::MateStartLosingHappiness, loseDelay);
}

void SimManager::Pup1GainHappiness() {
    CancelInvoke(&SimManager::Pup1StartLosingHappiness);
    pup1LoseHappiness = false;
    pup1GainHappiness = true;
}
void SimManager::Pup1StartLosingHappiness() { pup1LoseHappiness = true; }
void SimManager::Pup1StopGainingHappiness() {
    pup1GainHappiness = false;
    CancelInvoke(&SimManager::Pup1StartLosingHappiness);
    Invoke(&SimManager::Pup1StartLosingHappiness, loseDelay);
}

void SimManager::Pup2GainHappiness() {
    CancelInvoke(&SimManager::Pup2StartLosingHappiness);
    pup2LoseHappiness = false;
    pup2GainHappiness = true;
}
void SimManager::Pup2StartLosingHappiness() { pup2LoseHappiness = true; }
void SimManager::Pup2StopGainingHappiness() {
    pup2GainHappiness = false;
    CancelInvoke(&SimManager::Pup2StartLosingHappiness);
    Invoke(&SimManager::Pup2StartLosingHappiness, loseDelay);
}
