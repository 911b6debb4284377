// The den: found once in the save's whole history, and the HUD's den action
// group shown while the bear is inside; the cave keeps the rain out.

#include "engine/scene.h"
#include "family/den_and_cave.h"
#include "family/family_state.h"
#include "player/hud_feedback.h"
#include "player/player_events.h"
#include "scenery/sky.h"

namespace {

// The action groups swap a moment after the bear crosses the den's edge.
constexpr float kMenuSwapDelay = 0.01f;

}  // namespace

void DenAndCave::EnteredDen() {
    isInDen = true;
    Invoke(&DenAndCave::ShowInsideMenus, kMenuSwapDelay);
    if (!denIsDiscovered) {
        scene().parts().Find<HudFeedback>()->MakeAnnouncement("Nest Discovered!");
        denIsDiscovered = true;
        scene().store().SetInt("DenFound", 1);
        denMapIcon->spriteName = "houseIcon";
    }
    scene().parts().Find<FamilyState>()->EnteredDen();
}

void DenAndCave::ExitDen() {
    isInDen = false;
    Invoke(&DenAndCave::ShowOutsideMenus, kMenuSwapDelay);
}

void DenAndCave::ShowInsideMenus() {
    outsideActions->SetActive(false);
    denActions->SetActive(true);
}

void DenAndCave::ShowOutsideMenus() {
    denActions->SetActive(false);
    outsideActions->SetActive(true);
}

// Inside the cave the rain stops falling and its sound fades away; outside
// again, both come back. Without rain it changes nothing.
void DenAndCave::EnteredCave() { scene().parts().Find<Sky>()->KeepRainOut(); }

void DenAndCave::ExitCave() { scene().parts().Find<Sky>()->LetRainIn(); }

const engine::ClassInfo& DenAndCave::StaticInfo() {
    using D = DenAndCave;
    static const engine::ClassInfo info = engine::ClassBuilder<D>("DenAndCave")
        .field("denActions", &D::denActions)
        .field("outsideActions", &D::outsideActions)
        .field("denPanel", &D::denPanel)
        .field("denCenterTransform", &D::denCenterTransform)
        .field("denIsDiscovered", &D::denIsDiscovered)
        .field("isInDen", &D::isInDen)
        .field("denMapIcon", &D::denMapIcon)
        .method("EnteredDen", &D::EnteredDen)
        .method("ExitDen", &D::ExitDen)
        .method("ShowInsideMenus", &D::ShowInsideMenus)
        .method("ShowOutsideMenus", &D::ShowOutsideMenus)
        .method("EnteredCave", &D::EnteredCave)
        .method("ExitCave", &D::ExitCave)
        .build();
    return info;
}

void DenAndCave::Awake() {
    scene().parts().Provide(this);
    engine::Events& events = scene().events();
    events.Listen<BearEnteredVolume>(this, [this](const BearEnteredVolume& e) {
        const std::string& tag = e.volume->tag;
        if (tag == "Den") EnteredDen();
        if (tag == "CaveZone") EnteredCave();
    });
    events.Listen<BearLeftVolume>(this, [this](const BearLeftVolume& e) {
        const std::string& tag = e.volume->tag;
        if (tag == "Den") ExitDen();
        if (tag == "CaveZone") ExitCave();
    });
}
