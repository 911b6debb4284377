// The bear's four attacks: each checks its gate, plays its clip and sound,
// opens its detector for a short window, locks further actions and starts
// its button's cooldown. What a detector touches is sorted elsewhere.

#include <string>

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "player/bear_vitals.h"
#include "player/player_controller.h"

namespace {

// The sign of a swipe that touched nothing: pale blue-grey, shown briefly.
constexpr engine::Color kMissColor{0.85f, 0.88f, 0.95f, 1};
constexpr float kMissSeconds = 0.5f;

// Cooldowns the bear passes to the HUD, and its lock and window lengths.
constexpr float kBiteCooldown = 0.25f;
// Equals the delay after which Attack unlocks canAct. Change both together, or the button and the
// bear disagree about when the next swipe is possible.
constexpr float kSwipeCooldown = 0.9f;
// Equals the SetCanRoar delay in Roar.
constexpr float kRoarCooldown = 2.0f;
// Equals the CanRollAgain delay in Attack3.
constexpr float kRollCooldown = 8.0f;

}  // namespace

bool PlayerController::IsMoving() const { return isWalking || isRunning; }

// Returns a reference into the given list, or to a static empty name when the list is empty, so
// use the result while the list is unchanged. CrossFade and PlayAttackClip ignore an empty name.
const std::string& PlayerController::PickClip(const std::vector<std::string>& clips) {
    static const std::string kNone;
    if (clips.empty()) return kNone;
    return clips[static_cast<size_t>(scene().random().Range(0, static_cast<int>(clips.size())))];
}

// On the move the attack is blended over the walking or running clip, which keeps playing. A
// standing bear has its clip stopped and replaced.
void PlayerController::PlayAttackClip(const std::string& standing, const std::string& moving, float movingWeight,
                                      float fade) {
    if (!animationBody) return;
    if (IsMoving()) {
        if (!moving.empty()) animationBody->Blend(moving, movingWeight, fade);
    } else {
        animationBody->Stop();
        CrossFade(standing, fade);
    }
}

void PlayerController::PlaySoundHere(engine::AudioClip* clip) {
    scene().audio().PlayClipAtPoint(clip, transform().position(), scene().time().Now());
}

void PlayerController::Attack2() {
    if (!canAct || !isAlive || !GameHasEnergy()) return;
    PlayAttackClip(PickClip(attackClipNames), PickClip(runAtackClipNames), 10, 0.1f);
    Invoke(&PlayerController::DisableMouthCollider, 0.1f);
    if (!attack2SoundClips.empty()) {
        int pick = scene().random().Range(0, static_cast<int>(attack2SoundClips.size()));
        PlaySoundHere(attack2SoundClips[static_cast<size_t>(pick)]);
    }
    canAct = false;
    if (mouthCollider) mouthCollider->SetEnabled(true);
    // An older unlock can still be pending, because a hit frees the bear early through
    // CancelEating. If a swipe is hit after 0.3 s and the bear bites at 0.8 s, the swipe's unlock
    // would end the bite lock at 0.9 s instead of 1.05 s.
    CancelInvoke(&PlayerController::AllowAct);
    Invoke(&PlayerController::AllowAct, 0.25f);
    // Needs no null test: GameHasEnergy above is true only when BearVitals exists.
    scene().parts().Find<BearVitals>()->Attack2(kBiteCooldown);
    RippleWater();
}

void PlayerController::Attack() {
    if (!canAct || !isAlive || !GameHasEnergy()) return;
    canAct = false;
    PlayAttackClip(attack2ClipName, runAtack2ClipName, 10, 0.1f);
    Invoke(&PlayerController::DisableSwipeCollider, 0.3f);
    // Cleared before the detector opens, so only touches of this swipe count when
    // DisableSwipeCollider decides on "Miss".
    swipeTouched_ = false;
    RefreshStackMeter();
    // The glow ends as the swipe begins, but stackCount is kept until the window closes 0.3 s
    // later.
    if (instaKillParticle) instaKillParticle->Stop();
    PlaySoundHere(attackSoundClip);
    if (swipeCollider) swipeCollider->SetEnabled(true);
    CancelInvoke(&PlayerController::AllowAct);
    Invoke(&PlayerController::AllowAct, 0.9f);
    scene().parts().Find<BearVitals>()->Attack(kSwipeCooldown);
}

// Two locks of different length: canAct returns after 0.5 s, canRoar after 2 s, so in between the
// bear can bite or swipe but not roar again.
void PlayerController::Roar() {
    if (!canAct || !canRoar || !isAlive || !GameHasEnergy()) return;
    canAct = false;
    canRoar = false;
    if (animationBody) {
        if (IsMoving()) animationBody->Blend(roarFastClipName, 20, 0.5f);
        else CrossFade(roarClipName, 0.3f);
    }
    PlaySoundHere(roarFamilySoundClip);
    if (roarCollider) roarCollider->SetEnabled(true);
    Invoke(&PlayerController::DisableRoarCollider, 0.2f);
    scene().parts().Find<BearVitals>()->MakeAllEnemiesReact(kRoarCooldown);
    Invoke(&PlayerController::SetCanRoar, 2.0f);
    // The roar leaves an earlier pending unlock in place.
    Invoke(&PlayerController::AllowAct, 0.5f);
    RippleWater();
}

void PlayerController::Attack3() {
    if (!canAct || !isAlive || !GameHasEnergy() || !canRoll) return;
    canAct = canMove = canRoll = false;
    // While canMove is false FixedUpdate sets no new moving velocity, so without this the bear
    // could slide on through the roll.
    if (myRigidbody) myRigidbody->velocity = {0, 0, 0};
    if (animationBody) {
        animationBody->Stop();
        CrossFade(attack3ClipName, 0.5f);
    }
    if (attack3Collider) attack3Collider->SetEnabled(true);
    PlaySoundHere(attack3SoundClip);
    // Starts fading to idle well before FinishAttack3 gives back acting and moving at 1 s; the
    // roll itself stays locked for 8 s.
    Invoke(&PlayerController::PlayIdle, 0.3f);
    Invoke(&PlayerController::FinishAttack3, 1.0f);
    Invoke(&PlayerController::CanRollAgain, 8.0f);
    scene().parts().Find<BearVitals>()->Attack3(kRollCooldown);
    RippleWater();
}

void PlayerController::DisableMouthCollider() {
    if (mouthCollider) mouthCollider->SetEnabled(false);
}

// Reads enabled() before switching the detector off, so a window that is already closed reports no
// miss. The stack is emptied whether or not the swipe touched anything.
void PlayerController::DisableSwipeCollider() {
    // A swipe that touched nothing says so over the bear, in the pale colour
    // the bear's own numbers never use.
    if (swipeCollider && swipeCollider->enabled() && !swipeTouched_ && myFloatingText)
        myFloatingText->Show("Miss", kMissColor, kMissSeconds);
    if (swipeCollider) swipeCollider->SetEnabled(false);
    ResetStackCount();
}

void PlayerController::DisableRoarCollider() {
    if (roarCollider) roarCollider->SetEnabled(false);
}

void PlayerController::SetCanRoar() { canRoar = true; }

void PlayerController::FinishAttack3() {
    canAct = canMove = true;
    if (attack3Collider) attack3Collider->SetEnabled(false);
}

void PlayerController::CanRollAgain() { canRoll = true; }

void PlayerController::ToggleAttack3Collider() {
    if (attack3Collider) attack3Collider->SetEnabled(!attack3Collider->enabled());
}

// The count is held at the total: with a total of 10, a stack of 9 plus 3 becomes 10 and the
// particle starts.
void PlayerController::AddToStackCount(int amountToAdd) {
    // The stack exists from the level that unlocks the bite.
    if (curLevel < 10) return;
    stackCount += amountToAdd;
    if (stackCount >= totalStackForInstakill) {
        stackCount = totalStackForInstakill;
        if (instaKillParticle) instaKillParticle->Play();
    }
    RefreshStackMeter();
}

void PlayerController::ResetStackCount() {
    stackCount = 0;
    RefreshStackMeter();
    if (instaKillParticle) instaKillParticle->Stop();
}

// A total of zero leaves the meter as it is and avoids dividing by zero. The casts keep the
// fraction: 3 of 10 fills 0.3, where whole numbers would give 0.
void PlayerController::RefreshStackMeter() {
    if (biteStackSprite && totalStackForInstakill > 0)
        biteStackSprite->fillAmount = static_cast<float>(stackCount) / static_cast<float>(totalStackForInstakill);
}
