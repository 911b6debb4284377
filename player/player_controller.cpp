#include "player/player_controller.h"

#include "engine/scene.h"

const engine::ClassInfo& PlayerController::StaticInfo() {
    using P = PlayerController;
    static const engine::ClassInfo info = engine::ClassBuilder<P>("PlayerController")
        .field("upperBodyTransform", &P::upperBodyTransform)
        .field("speedJoystick", &P::speedJoystick)
        .field("turnJoystick", &P::turnJoystick)
        .field("fullJoystick", &P::fullJoystick)
        .field("mouthCollider", &P::mouthCollider)
        .field("swipeCollider", &P::swipeCollider)
        .field("roarCollider", &P::roarCollider)
        .field("attack3Collider", &P::attack3Collider)
        .field("mouthTreatPosition", &P::mouthTreatPosition)
        .field("attackDamage", &P::attackDamage)
        .field("idleClipNames", &P::idleClipNames)
        .field("walkClipName", &P::walkClipName)
        .field("walkBackwardsClipName", &P::walkBackwardsClipName)
        .field("runClipName", &P::runClipName)
        .field("runClipSpeed", &P::runClipSpeed)
        .field("roarClipName", &P::roarClipName)
        .field("roarFastClipName", &P::roarFastClipName)
        .field("attackClipNames", &P::attackClipNames)
        .field("runAtackClipNames", &P::runAtackClipNames)
        .field("attack2ClipName", &P::attack2ClipName)
        .field("runAtack2ClipName", &P::runAtack2ClipName)
        .field("attack3ClipName", &P::attack3ClipName)
        .field("hitClipName", &P::hitClipName)
        .field("swallowClipName", &P::swallowClipName)
        .field("eatFromFloorClipName", &P::eatFromFloorClipName)
        .field("drinkClipName", &P::drinkClipName)
        .field("deathClipName", &P::deathClipName)
        .field("sleepClipName", &P::sleepClipName)
        .field("roarSoundClip", &P::roarSoundClip)
        .field("roarFamilySoundClip", &P::roarFamilySoundClip)
        .field("walkSoundClip", &P::walkSoundClip)
        .field("runSoundClip", &P::runSoundClip)
        .field("deathSoundClip", &P::deathSoundClip)
        .field("attackSoundClip", &P::attackSoundClip)
        .field("attack2SoundClips", &P::attack2SoundClips)
        .field("chewSoundClip", &P::chewSoundClip)
        .field("eatEggClip", &P::eatEggClip)
        .field("drinkSoundClip", &P::drinkSoundClip)
        .field("splashSoundClip", &P::splashSoundClip)
        .field("attack3SoundClip", &P::attack3SoundClip)
        .field("levelUpParticleEffect", &P::levelUpParticleEffect)
        .field("mouthHitParticleEffect", &P::mouthHitParticleEffect)
        .field("tailHitParticleEffect", &P::tailHitParticleEffect)
        .field("rippleParticleEffect", &P::rippleParticleEffect)
        .field("forceAmount", &P::forceAmount)
        .field("forceMultiplier", &P::forceMultiplier)
        .field("rotateAmount", &P::rotateAmount)
        .field("curLevel", &P::curLevel)
        .field("canAct", &P::canAct)
        .field("isWalking", &P::isWalking)
        .field("isRunning", &P::isRunning)
        .field("isAlive", &P::isAlive)
        .field("isDualJoysticks", &P::isDualJoysticks)
        .field("myFloatingText", &P::myFloatingText)
        .field("camTransform", &P::camTransform)
        .field("biteStackSprite", &P::biteStackSprite)
        .field("instaKillParticle", &P::instaKillParticle)
        .field("eatButton", &P::eatButton)
        .field("eatSlider", &P::eatSlider)
        .field("eatCollider", &P::eatCollider)
        .field("cameraIsLocked", &P::cameraIsLocked)
        .field("canRoar", &P::canRoar)
        .field("canMove", &P::canMove)
        .field("canRoll", &P::canRoll)
        .field("curObjectToEat", &P::curObjectToEat)
        .field("eatCompletionAmount", &P::eatCompletionAmount)
        .field("isEating", &P::isEating)
        .field("stackCount", &P::stackCount)
        .field("totalStackForInstakill", &P::totalStackForInstakill)
        .field("isInWater", &P::isInWater)
        .method("SetSize", &P::SetSize)
        .method("SetAttackDamage", &P::SetAttackDamage)
        .method("SetDualJoysticks", &P::SetDualJoysticks)
        .method("LockCamera", &P::LockCamera)
        .method("FreeCamera", &P::FreeCamera)
        .method("PlayerKilled", &P::PlayerKilled)
        .method("ResetState", &P::ResetState)
        .method("AllowAct", &P::AllowAct)
        .method("AllowMove", &P::AllowMove)
        .build();
    return info;
}

void PlayerController::Start() {
    if (scene().store().GetInt("CameraStyle") == 1) cameraIsLocked = false;
}

float PlayerController::SpeedFactorForLevel(int level) { return 1.0f + static_cast<float>(level - 1) / 100.0f; }

void PlayerController::SetSize(int myLevel) {
    curLevel = myLevel;
    forceMultiplier = SpeedFactorForLevel(myLevel);
    float s = 1.0f + static_cast<float>(myLevel - 1) / 60.0f;
    transform().localScale = {s, s, s};
}

void PlayerController::SetAttackDamage(int myLevel) { attackDamage = myLevel / 2 + 2; }

void PlayerController::SetDualJoysticks(bool isActive) { isDualJoysticks = isActive; }
void PlayerController::LockCamera() { cameraIsLocked = true; }
void PlayerController::FreeCamera() { cameraIsLocked = false; }
void PlayerController::AllowAct() { canAct = true; }
void PlayerController::AllowMove() { canMove = true; }

engine::AudioSource* PlayerController::audioSource() const { return gameObject().GetComponent<engine::AudioSource>(); }

void PlayerController::PlayerKilled() {
    if (!isAlive) return;
    CancelInvoke();
    isAlive = false;
    if (mouthCollider) mouthCollider->SetEnabled(false);
    if (auto* source = audioSource()) {
        source->volume = 1;
        source->PlayOneShot(deathSoundClip);
    }
}

void PlayerController::ResetState() {
    canAct = isAlive = canRoar = canMove = canRoll = true;
    isWalking = isRunning = false;
    forceMultiplier = SpeedFactorForLevel(curLevel);
    if (auto* body = gameObject().GetComponent<engine::Collider>()) body->SetEnabled(true);
    if (mouthCollider) mouthCollider->SetEnabled(false);
    if (roarCollider) roarCollider->SetEnabled(false);
    if (attack3Collider) attack3Collider->SetEnabled(false);
}
