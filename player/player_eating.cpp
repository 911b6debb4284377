// The bear's meals: small prey and fish swallowed at once when a detector
// touches them, carcasses and eggs offered for eating by the eat detector.

#include <string>

#include "engine/animation.h"
#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/fish_script.h"

namespace {

// The detector is off this long when it is re-armed.
constexpr float kEatColliderGap = 0.05f;

void CountEaten(engine::ProgressStore& store, const char* key) { engine::CountOneMore(store, key); }

// Prey in the mouth leaves the physics: no speed, no collider, kinematic.
void HoldStill(engine::GameObject* prey) {
    if (auto* rb = prey->GetComponent<engine::Rigidbody>()) {
        if (!rb->isKinematic) rb->velocity = {0, 0, 0};
        rb->isKinematic = true;
    }
    if (auto* body = prey->GetComponent<engine::Collider>()) body->SetEnabled(false);
}

}  // namespace

void PlayerController::Swallow(engine::GameObject* prey, engine::GameObject* mouth) {
    if (mouthCollider) mouthCollider->SetEnabled(false);
    if (swipeCollider) swipeCollider->SetEnabled(false);
    prey->SetParent(mouth);
    if (mouthTreatPosition) {
        prey->transform.SetPosition(mouthTreatPosition->transform.position());
        prey->transform.localRotation = mouthTreatPosition->transform.localRotation;
    }
}

void PlayerController::EatSnack(engine::GameObject* eatObject) {
    Swallow(eatObject, &mouthCollider->gameObject());
    if (auto* idle = eatObject->GetComponent<EnemyIdleBehavior>()) idle->Eaten();
    HoldStill(eatObject);
    if (animationBody) animationBody->CrossFade(swallowClipName, 0.5f);
    PlaySoundHere(chewSoundClip);
    scene().parts().Find<BearVitals>()->EatTreat();
    CountEaten(scene().store(), "DinosEaten");
    if (mouthHitParticleEffect) mouthHitParticleEffect->Play();
}

void PlayerController::EatFish(engine::GameObject* eatObject) {
    Swallow(eatObject, mouthTreatPosition ? mouthTreatPosition : &mouthCollider->gameObject());
    // Told once it is in the mouth: it stops swimming there and is parked soon after.
    if (auto* fish = eatObject->GetComponent<FishScript>()) fish->Eaten();
    HoldStill(eatObject);
    PlaySoundHere(splashSoundClip);
    PlaySoundHere(chewSoundClip);
    scene().parts().Find<BearVitals>()->EatTreat();
    CountEaten(scene().store(), "DinosEaten");
    if (mouthHitParticleEffect) mouthHitParticleEffect->Play();
}

void PlayerController::ShowEatAction(engine::GameObject* objectToEat) {
    // A later offer replaces the current one and keeps the progress.
    curObjectToEat = objectToEat;
    if (eatButton) eatButton->SetActive(true);
}

void PlayerController::HideEatAction(engine::GameObject* objectToEat) {
    if (objectToEat != curObjectToEat) return;
    eatCompletionAmount = 0;
    if (eatSlider) eatSlider->value = 0;
    isEating = false;
    curObjectToEat = nullptr;
    canAct = canMove = true;
    if (eatButton) eatButton->SetActive(false);
}

void PlayerController::ToggleEatCollider() {
    // Switched back on, the detector reports whatever it touches afresh.
    if (eatCollider) eatCollider->SetEnabled(false);
    Invoke(&PlayerController::EatColliderOn, kEatColliderGap);
}

void PlayerController::EatColliderOn() {
    if (eatCollider) eatCollider->SetEnabled(true);
}

// ---- the held eat button ----

namespace {

// A meal takes 100 physics steps of holding; an interrupted one fades ten
// times more slowly than it filled.
constexpr float kEatStep = 0.01f;
constexpr float kEatDecay = 0.001f;

}  // namespace

void PlayerController::ShowEatProgress() {
    if (eatSlider) eatSlider->value = eatCompletionAmount;
}

void PlayerController::StartEating() {
    isEating = true;
    canAct = canMove = false;
    CrossFade(eatFromFloorClipName, 0.2f);
    if (myRigidbody) myRigidbody->velocity = {0, 0, 0};
}

void PlayerController::StopEating() {
    isEating = false;
    canAct = canMove = true;
    PlayIdle();
}

void PlayerController::StepEating() {
    if (isEating) {
        eatCompletionAmount += kEatStep;
        ShowEatProgress();
        // A hundred float hundredths add up to a shade under 1.
        if (eatCompletionAmount >= 1 - kEatStep / 2) EatingComplete();
    } else if (eatCompletionAmount > 0) {
        eatCompletionAmount -= kEatDecay;
        ShowEatProgress();
    }
}

void PlayerController::EatingComplete() {
    isEating = false;
    eatCompletionAmount = 0;
    ShowEatProgress();
    PlaySoundHere(chewSoundClip);
    // The offer may have gone since without a leave report (a carcass its
    // spawner parked, an egg hidden): nothing is left to eat then.
    if (engine::GameObject* meal = curObjectToEat.get(); meal && meal->activeInHierarchy()) {
        if (meal->tag == "Enemy") scene().parts().Find<BearVitals>()->EatEnemy(meal);
        else if (meal->tag == "Egg") EatEgg(meal);
    }
    PlayIdle();
    if (eatButton) eatButton->SetActive(false);
    // Another carcass or egg still in reach is offered again.
    ToggleEatCollider();
    canAct = canMove = true;
}

void PlayerController::EatEgg(engine::GameObject* eatObject) {
    eatObject->SetActive(false);
    if (animationBody) animationBody->CrossFade(swallowClipName, 0.5f);
    scene().audio().PlayClipAtPoint(eatEggClip, {0, 0, 0}, scene().time().Now());
    PlaySoundHere(chewSoundClip);
    scene().parts().Find<BearVitals>()->EatTreat();
    CountEaten(scene().store(), "EggsEaten");
    if (mouthHitParticleEffect) mouthHitParticleEffect->Play();
}

void PlayerController::Drink() {
    if (!canAct || !isAlive || !GameHasEnergy()) return;
    scene().audio().PlayClipAtPoint(drinkSoundClip, {0, 0, 0}, scene().time().Now());
    if (animationBody) animationBody->Blend(drinkClipName, 10, 0.1f);
    canAct = false;
    Invoke(&PlayerController::AllowAct, 1.0f);
    scene().parts().Find<BearVitals>()->DrinkWater(1);
}
