// What the bear's own body does with the world's trigger volumes: water,
// fossils, the den, the cave and the fall out of the world.

#include <string>

#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "player/bear_vitals.h"
#include "player/player_events.h"
#include "player/mobile_varrow_camera.h"
#include "player/player_controller.h"
#include "scenery/smooth_follow.h"

namespace {

// The fall out of the world: straight down, tumbling.
constexpr float kFallSpeed = 10;
constexpr float kFallSpin = 15;

}  // namespace

void PlayerController::OnTriggerEnter(engine::Collider& other) {
    // The bear's own detectors report here too; only its body reacts.
    BearVitals& vitals = *scene().parts().Find<BearVitals>();
    const std::string& tag = other.gameObject().tag;
    if (tag == "Water") {
        if (!isInWater) {
            vitals.ShowDrinkButton(true);
            isInWater = true;
            PlaySoundHere(splashSoundClip);
            RippleWater();
        }
    } else {
        scene().events().Raise(BearEnteredVolume{&other.gameObject()});
    }
    if (tag == "DeathCollider" && isAlive) {
        SwitchCameraToFollow(true);
        vitals.PlayerKilled();
        if (myRigidbody) {
            myRigidbody->constraints = 0;
            myRigidbody->velocity = {0, -kFallSpeed, 0};
            engine::Random& random = scene().random();
            myRigidbody->angularVelocity = {random.Range(-kFallSpin, kFallSpin), random.Range(-kFallSpin, kFallSpin),
                                            random.Range(-kFallSpin, kFallSpin)};
        }
    }
}

void PlayerController::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == "Water") {
        if (isInWater) {
            scene().parts().Find<BearVitals>()->ShowDrinkButton(false);
            // The ripples show once more on the way out.
            RippleWater();
            isInWater = false;
        }
    } else {
        scene().events().Raise(BearLeftVolume{&other.gameObject()});
    }
}
