// Full-screen flash and the target panel.

#include "engine/scene.h"
#include "game/sim_manager.h"

void SimManager::FlashScreen() {
    // Forward from where it stands: a flash during a flash does not restart.
    flashSpriteTween->PlayForward();
    Invoke(&SimManager::UnflashScreen, 1.5f);
}

void SimManager::UnflashScreen() { flashSpriteTween->PlayReverse(); }

void SimManager::LoseTarget() {
    targetPanel->SetActive(false);
    curTarget = nullptr;
}
