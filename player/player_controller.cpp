/*
 * Drives the bear's movement, clips, sounds and life cycle. Each frame Update turns sticks and
 * keys into forceAmount and rotateAmount and picks a clip, and FixedUpdate turns the two amounts
 * into velocity and heading. The flags isAlive, canAct, canMove, canRoar and canRoll gate this:
 * actions clear them, and delayed calls set them again. BearVitals, looked up in the scene, is
 * asked for energy and told of hits and runs. The level sets size, speed and damage, and
 * ResetState brings a killed bear back to a playable state.
 */
#include "player/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/animation.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "engine/value_tweens.h"
#include "player/bear_vitals.h"
#include "wildlife/wildlife_events.h"
#include "player/mobile_varrow_camera.h"
#include "scenery/smooth_follow.h"

namespace {

// Cross-fade lengths of the bear's own clips.
constexpr float kMoveFade = 0.5f;
constexpr float kDeathFade = 0.2f;
constexpr float kWakeFade = 3.0f;

}  // namespace

const engine::ClassInfo& PlayerController::StaticInfo() {
    using P = PlayerController;
    // Built on the first call and shared by all bears. The strings are separate from the C++
    // identifiers, so renaming a member does not rename its registered entry.
    static const engine::ClassInfo info = engine::ClassBuilder<P>("PlayerController")
        .referencesRequired({"curObjectToEat"})
        .field("upperBodyTransform", &P::upperBodyTransform)
        .field("animationBody", &P::animationBody)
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
        .field("myCamController", &P::myCamController)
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
        .method("Run", &P::Run)
        .method("StopRunning", &P::StopRunning)
        .method("OutOfEnergy", &P::OutOfEnergy)
        .method("SetDualJoysticks", &P::SetDualJoysticks)
        .method("LockCamera", &P::LockCamera)
        .method("FreeCamera", &P::FreeCamera)
        .method("HurtPlayer", &P::HurtPlayer)
        .method("PlayerKilled", &P::PlayerKilled)
        .method("ResetState", &P::ResetState)
        .method("LeveledUp", &P::LeveledUp)
        .method("PlayRoarAnimation", &P::PlayRoarAnimation)
        .method("DoneLevelingUp", &P::DoneLevelingUp)
        .method("PlayFamilyRoar", &P::PlayFamilyRoar)
        .method("Sleep", &P::Sleep)
        .method("WakeUp", &P::WakeUp)
        .method("PlayIdle", &P::PlayIdle)
        .method("AllowAct", &P::AllowAct)
        .method("AllowMove", &P::AllowMove)
        .method("RippleWater", &P::RippleWater)
        .method("CancelEating", &P::CancelEating)
        .method("Attack2", &P::Attack2)
        .method("Attack", &P::Attack)
        .method("Roar", &P::Roar)
        .method("Attack3", &P::Attack3)
        .method("DisableMouthCollider", &P::DisableMouthCollider)
        .method("DisableSwipeCollider", &P::DisableSwipeCollider)
        .method("DisableRoarCollider", &P::DisableRoarCollider)
        .method("SetCanRoar", &P::SetCanRoar)
        .method("FinishAttack3", &P::FinishAttack3)
        .method("CanRollAgain", &P::CanRollAgain)
        .method("ToggleAttack3Collider", &P::ToggleAttack3Collider)
        .method("AddToStackCount", &P::AddToStackCount)
        .method("ResetStackCount", &P::ResetStackCount)
        .method("ToggleEatCollider", &P::ToggleEatCollider)
        .method("StartEating", &P::StartEating)
        .method("StopEating", &P::StopEating)
        .method("EatingComplete", &P::EatingComplete)
        .method("Drink", &P::Drink)
        .method("EatColliderOn", &P::EatColliderOn)
        .build();
    return info;
}

void PlayerController::Awake() {
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    engine::Events& events = scene().events();
    // The event reaches listeners whichever bear was struck, so the bear in it is compared with
    // this one before any damage is taken.
    events.Listen<AnimalStruckBear>(this, [this](const AnimalStruckBear& e) {
        if (e.bear == &gameObject()) HurtPlayer(e.damage);
    });
    events.Listen<CarcassFell>(this, [this](const CarcassFell&) { ToggleEatCollider(); });
}

void PlayerController::Start() {
    if (animationBody) {
        // Holds references to the clip-name members, not copies, so a temporary string must not be
        // put in this list.
        struct ClipSetup {
            const std::string& clip;
            float speed;  // 0 keeps the clip's own speed
            bool upperBody;
        };
        std::vector<ClipSetup> setup{{runClipName, 1.2f, false},
                                     {walkBackwardsClipName, 1.2f, false},
                                     {roarFastClipName, runClipSpeed, true},
                                     {attack2ClipName, 2, false},
                                     {runAtack2ClipName, 2, true},
                                     {attack3ClipName, 2, false},
                                     {drinkClipName, 0, true},
                                     {swallowClipName, 0, true}};
        // Standing bites use the whole body. The running variants below are limited to the upper
        // body, so the legs keep their gait when PlayAttackClip blends them in.
        for (const std::string& c : attackClipNames) setup.push_back({c, 2.8f, false});
        for (const std::string& c : runAtackClipNames) setup.push_back({c, 2, true});
        for (const ClipSetup& s : setup) {
            // A bear model may lack some of the clips; those are skipped.
            if (!animationBody->HasClip(s.clip)) continue;
            if (s.speed > 0) animationBody->SetSpeed(s.clip, s.speed);
            if (s.upperBody) animationBody->SetUpperBodyOnly(s.clip, true);
        }
    }
    // Only a stored 1 selects the free style; any other value leaves cameraIsLocked as it was set.
    if (scene().store().GetInt("CameraStyle") == 1) cameraIsLocked = false;
}

void PlayerController::ReadSticksAndKeys() {
    engine::Vec2 forward, turn;
    if (isDualJoysticks) {
        if (speedJoystick) forward = speedJoystick->value();
        if (turnJoystick) turn = turnJoystick->value();
    } else if (fullJoystick) {
        // A single stick serves both purposes: its y drives and its x turns.
        forward = turn = fullJoystick->value();
    }
    // The sticks report their raw thumb offset; these scales and limits suit it.
    forceAmount = std::clamp(forward.y / 10.0f, -5.0f, 12.0f);
    // A sideways offset of 30 gives 1.5, and from 38 on the limit of 1.9 holds, the same rate the
    // A and D keys give. Forward, an offset of 60 gives 6, capped at 12, while backward stops at
    // -5.
    rotateAmount = std::clamp(turn.x / 20.0f, -1.9f, 1.9f);

    const engine::Input& input = scene().input();
    // Keys are read after the sticks and overwrite them. With both keys of a pair held, W wins
    // over S and A over D. W equals a forward stick offset of 30.
    if (input.GetKey(engine::Key::W)) forceAmount = 3;
    else if (input.GetKey(engine::Key::S)) forceAmount = -1.5f;
    if (input.GetKey(engine::Key::A)) rotateAmount = -1.9f;
    else if (input.GetKey(engine::Key::D)) rotateAmount = 1.9f;

    // Only the first key pressed this frame acts.
    if (input.GetKeyDown(engine::Key::H)) Attack2();
    else if (input.GetKeyDown(engine::Key::J)) Attack();
    else if (input.GetKeyDown(engine::Key::K)) Roar();
    else if (input.GetKeyDown(engine::Key::L)) Run();
}

// The amounts are zeroed before the life check, so a dead or sleeping bear keeps no input from an
// earlier frame.
void PlayerController::Update() {
    forceAmount = 0;
    rotateAmount = 0;
    if (!isAlive) return;
    // Must come before the canAct test: an attack key pressed here clears canAct in the same
    // frame, and the movement clip then does not replace the attack's clip.
    ReadSticksAndKeys();
    // The clip of a running action keeps playing.
    if (!canAct) return;
    ChooseMovementClip();
}

void PlayerController::ChooseMovementClip() {
    if (forceAmount == 0 && rotateAmount == 0) {
        // Idle is picked only when the bear has just stopped or nothing is playing. Without this
        // test a new random idle clip would be faded in every frame.
        if (isWalking || !animationBody || !animationBody->isPlaying()) {
            PlayIdle();
            isWalking = false;
        }
        return;
    }
    engine::AudioClip* step = isRunning ? runSoundClip : walkSoundClip;
    // Running takes precedence over direction, so a bear running backwards still plays the run
    // clip.
    const std::string& clip = isRunning ? runClipName : (forceAmount < 0 ? walkBackwardsClipName : walkClipName);
    engine::AudioSource* source = audioSource();
    // A step sound still playing finishes before the next one takes over.
    if (source && source->clip != step && !source->isPlaying()) source->clip = step;
    CrossFade(clip, kMoveFade);
    // The step sound is started again each time it has ended. Its volume is set back to 1 because
    // StopRunning leaves it at 0.2.
    if (source && !source->isPlaying()) {
        source->volume = 1;
        source->Play();
    }
    // Also true while running, and kept through an action, since only the standing branch above
    // and ResetState clear it.
    isWalking = true;
}

void PlayerController::FixedUpdate() {
    if (isAlive && myRigidbody) {
        engine::Vec3 v = myRigidbody->velocity;
        if (cameraIsLocked) {
            if (canMove) {
                // Drives along the bear's own forward axis and keeps the vertical speed, so
                // falling continues. W at level 1 gives 3 * 1 = 3, and 9 while running.
                myRigidbody->velocity = transform().TransformDirection({0, v.y, forceAmount * forceMultiplier});
                // The camera turns its target to the orbit heading: that is how
                // the bear turns in this style.
                if (myCamController) myCamController->ExternallyEditRotation(rotateAmount);
            }
        } else if (forceAmount == 0 && rotateAmount == 0) {
            myRigidbody->velocity = {0, 0, 0};
        } else if (canMove) {
            float cameraHeading = camTransform ? camTransform->transform.eulerAngles().y : 0;
            // The stick direction is taken relative to the camera: straight forward adds 0
            // degrees, D alone adds 90. A single stick offset by 20 right and 20 up gives
            // rotateAmount 1 and forceAmount 2, so about 27 degrees are added. The factor converts
            // radians to degrees.
            float heading = std::atan2(rotateAmount, forceAmount) * 57.29578f + cameraHeading;
            transform().SetEulerAngles({0, heading, 0});
            // The stick sets only the direction here, not the speed. At level 1 that is (1 + 1) *
            // 2 = 4, or (3 + 1) * 2 = 8 while running.
            myRigidbody->velocity = transform().TransformDirection({0, v.y, (forceMultiplier + 1) * 2});
        }
    }
    // Stands outside the test above, so it is called on every physics step, even for a bear that
    // is not alive.
    StepEating();
}

// Every action asks the game state first; a world without one gets no action.
bool PlayerController::GameHasEnergy() const {
    // A true result also promises that BearVitals exists; Run and the attacks use it afterwards
    // without a null test.
    auto* vitals = scene().parts().Find<BearVitals>();
    return vitals && vitals->HasEnergy();
}

// One percent more speed per level above the first: level 1 gives 1.0, level 51 gives 1.5.
float PlayerController::SpeedFactorForLevel(int level) { return 1.0f + static_cast<float>(level - 1) / 100.0f; }

void PlayerController::SetSize(int myLevel) {
    curLevel = myLevel;
    forceMultiplier = SpeedFactorForLevel(myLevel);
    // Grows evenly on all axes: level 1 is size 1, level 31 is 1.5, level 61 is 2.
    float s = 1.0f + static_cast<float>(myLevel - 1) / 60.0f;
    transform().localScale = {s, s, s};
}

// Whole-number division, so damage rises every second level: level 1 gives 2, levels 2 and 3 give
// 3, level 10 gives 7.
void PlayerController::SetAttackDamage(int myLevel) { attackDamage = myLevel / 2 + 2; }

void PlayerController::Run() {
    // The isRunning test keeps the multiplier from being tripled twice by a second press during a
    // run.
    if (isRunning || !isAlive || !GameHasEnergy()) return;
    forceMultiplier *= 3;
    isRunning = true;
    Invoke(&PlayerController::StopRunning, 3.0f);
    scene().parts().Find<BearVitals>()->Run(3);
}

void PlayerController::StopRunning() {
    isRunning = false;
    // From the level, not divided by 3: a level gained while running counts.
    forceMultiplier = SpeedFactorForLevel(curLevel);
    // Quiets the run sound until the source is next started.
    if (auto* source = audioSource()) source->volume = 0.2f;
}

void PlayerController::OutOfEnergy() {
    StopRunning();
    // Drops the timer of the run that was cut short. Otherwise a run ended after 1 s and restarted
    // at 2 s would be stopped at 3 s by the old timer, after only one second.
    CancelInvoke(&PlayerController::StopRunning);
}

void PlayerController::SetDualJoysticks(bool isActive) { isDualJoysticks = isActive; }
// Changes only how FixedUpdate steers the bear; the orbit camera keeps its own lockedCamera flag.
void PlayerController::LockCamera() { cameraIsLocked = true; }
void PlayerController::FreeCamera() { cameraIsLocked = false; }
void PlayerController::AllowAct() { canAct = true; }
void PlayerController::AllowMove() { canMove = true; }

// Looked up on each call and possibly null, so callers test the result.
engine::AudioSource* PlayerController::audioSource() const { return gameObject().GetComponent<engine::AudioSource>(); }

// Does nothing without an animation or with an empty name, so callers pass optional clip names
// unchecked.
void PlayerController::CrossFade(const std::string& clip, float fade) {
    if (animationBody && !clip.empty()) animationBody->CrossFade(clip, fade);
}

void PlayerController::PlayOnSource(engine::AudioClip* clip) {
    if (auto* source = audioSource()) {
        // StopRunning may have left the source at 0.2, which would make this sound faint.
        source->volume = 1;
        source->PlayOneShot(clip);
    }
}

void PlayerController::PlayIdle() {
    if (idleClipNames.empty()) return;
    int pick = scene().random().Range(0, static_cast<int>(idleClipNames.size()));
    CrossFade(idleClipNames[static_cast<size_t>(pick)], kMoveFade);
}

void PlayerController::HurtPlayer(int dmgAmount) {
    // Sleeping and the level-up roar also clear isAlive, so the bear takes no damage during them.
    // Without BearVitals the hit is dropped entirely.
    if (!isAlive || !scene().parts().Find<BearVitals>()) return;
    // While an action runs its clip stays; the hit shows only on a free bear.
    if (canAct && animationBody) {
        animationBody->Stop();
        if (!hitClipName.empty()) animationBody->Blend(hitClipName, 0.5f);
    }
    scene().parts().Find<BearVitals>()->PlayerHit(dmgAmount);
    // The number is shown negated, so 5 damage appears as "-5" in red.
    if (myFloatingText) myFloatingText->Show(std::to_string(-dmgAmount), {1, 0, 0, 1}, 0.5f);
    // A hit interrupts a meal. Since CancelEating sets canAct and canMove, it also ends the lock
    // of an action in progress.
    CancelEating();
}

// Does not ask whether a meal is under way, so it can be called at any time; it always ends with
// the bear free to act and move.
void PlayerController::CancelEating() {
    curObjectToEat = nullptr;
    isEating = false;
    eatCompletionAmount = 0;
    if (eatSlider) eatSlider->value = 0;
    if (eatButton) eatButton->SetActive(false);
    canAct = true;
    canMove = true;
}

void PlayerController::PlayerKilled() {
    if (!isAlive) return;
    // Drops the pending timers before the death clip starts; a delayed PlayIdle from a roll would
    // otherwise fade over it. The timers that close detectors and return flags are lost too, so
    // the mouth is closed here and ResetState restores the rest.
    CancelInvoke();
    isAlive = false;
    if (mouthCollider) mouthCollider->SetEnabled(false);
    CrossFade(deathClipName, kDeathFade);
    PlayOnSource(deathSoundClip);
}

// The two camera components are switched in opposition, so they do not both move the camera.
// Either may be absent.
void PlayerController::SwitchCameraToFollow(bool follow) {
    if (!camTransform) return;
    if (auto* f = camTransform->GetComponent<SmoothFollow>()) f->SetEnabled(follow);
    if (auto* orbit = camTransform->GetComponent<MobileVarrowCamera>()) orbit->SetEnabled(!follow);
}

void PlayerController::ResetState() {
    // Stops the tweens of the whole scene, not just the bear's.
    scene().tweens().StopAll();
    canAct = isAlive = canRoar = canMove = canRoll = true;
    isWalking = isRunning = false;
    // The timer that ends a run is lost on death, so the tripled run speed has to be taken back
    // here.
    forceMultiplier = SpeedFactorForLevel(curLevel);
    if (auto* body = gameObject().GetComponent<engine::Collider>()) body->SetEnabled(true);
    if (mouthCollider) mouthCollider->SetEnabled(false);
    if (roarCollider) roarCollider->SetEnabled(false);
    if (attack3Collider) attack3Collider->SetEnabled(false);
    // Death cancels the swipe window's own end, so close it here too, with the
    // stack it would have emptied: a restart must not leave a free swipe armed.
    if (swipeCollider) swipeCollider->SetEnabled(false);
    ResetStackCount();
    PlayIdle();
    SwitchCameraToFollow(false);
    // Replaces the whole constraint set: the bear cannot tip over on x or z but may still turn
    // about the vertical axis.
    if (myRigidbody)
        myRigidbody->constraints = engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ;
}

void PlayerController::LeveledUp() {
    PlayRoarAnimation();
    if (levelUpParticleEffect) levelUpParticleEffect->Play();
}

// Clearing isAlive serves as a lock here, not as death: for the second until DoneLevelingUp the
// bear ignores input and hits, and FixedUpdate leaves its velocity alone.
void PlayerController::PlayRoarAnimation() {
    isAlive = canAct = canMove = false;
    CrossFade(roarClipName, kMoveFade);
    PlayOnSource(roarSoundClip);
    Invoke(&PlayerController::DoneLevelingUp, 1.0f);
}

void PlayerController::DoneLevelingUp() {
    isAlive = canAct = canMove = true;
    PlayIdle();
}

// The same clip and sound as PlayRoarAnimation but without the lock, so the bear stays in control.
void PlayerController::PlayFamilyRoar() {
    CrossFade(roarClipName, kMoveFade);
    PlayOnSource(roarSoundClip);
}

// Uses isAlive as a lock as well, but starts no timer: the bear stays asleep until another call
// such as WakeUp sets the flags.
void PlayerController::Sleep() {
    canAct = false;
    isAlive = false;
    CrossFade(sleepClipName, kMoveFade);
}

// Picks an idle clip as PlayIdle does, but fades over 3 s instead of 0.5 s so the bear rises
// slowly. The flags are set first, so control returns even with no idle clips.
void PlayerController::WakeUp() {
    canAct = true;
    isAlive = true;
    if (idleClipNames.empty()) return;
    int pick = scene().random().Range(0, static_cast<int>(idleClipNames.size()));
    CrossFade(idleClipNames[static_cast<size_t>(pick)], kWakeFade);
}

void PlayerController::RippleWater() {
    if (isInWater && rippleParticleEffect) rippleParticleEffect->Play();
}
