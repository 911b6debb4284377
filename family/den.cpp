// The den: found once in the save's whole history, and the HUD's den action
// group shown while the bear is inside.

#include "game/sim_manager.h"
#include "player/hud_feedback.h"

namespace {

// The action groups swap a moment after the bear crosses the den's edge.
constexpr float kMenuSwapDelay = 0.01f;

}  // namespace

void SimManager::EnteredDen() {
    isInDen = true;
    Invoke(&SimManager::ShowInsideMenus, kMenuSwapDelay);
    if (!denIsDiscovered) {
        hud().MakeAnnouncement("Nest Discovered!");
        denIsDiscovered = true;
        store().SetInt("DenFound", 1);
        denMapIcon->spriteName = "houseIcon";
    }
    // The family's own den-entry step joins here with the family's behaviours.
}

void SimManager::ExitDen() {
    isInDen = false;
    Invoke(&SimManager::ShowOutsideMenus, kMenuSwapDelay);
}

void SimManager::ShowInsideMenus() {
    outsideActions->SetActive(false);
    denActions->SetActive(true);
}

void SimManager::ShowOutsideMenus() {
    denActions->SetActive(false);
    outsideActions->SetActive(true);
}
