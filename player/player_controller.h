#pragma once
// The player's bear: its state flags, its size and speed by level, its
// detectors, and the calls the game state makes into it.

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/effects.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

namespace engine {
class Animation;
class Rigidbody;
}  // namespace engine
class MobileVarrowCamera;

class PlayerController : public engine::ComponentOf<PlayerController> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::Rigidbody* myRigidbody = nullptr;
    engine::GameObject* upperBodyTransform = nullptr;
    engine::Animation* animationBody = nullptr;
    engine::Joystick* speedJoystick = nullptr;
    engine::Joystick* turnJoystick = nullptr;
    engine::Joystick* fullJoystick = nullptr;
    engine::CapsuleCollider* mouthCollider = nullptr;
    engine::SphereCollider* swipeCollider = nullptr;
    engine::SphereCollider* roarCollider = nullptr;
    engine::SphereCollider* attack3Collider = nullptr;
    engine::GameObject* mouthTreatPosition = nullptr;
    int attackDamage = 0;
    std::vector<std::string> idleClipNames;
    std::string walkClipName;
    std::string walkBackwardsClipName;
    std::string runClipName;
    float runClipSpeed = 1;
    std::string roarClipName;
    std::string roarFastClipName;
    std::vector<std::string> attackClipNames;
    std::vector<std::string> runAtackClipNames;
    std::string attack2ClipName;
    std::string runAtack2ClipName;
    std::string attack3ClipName;
    std::string hitClipName;
    std::string swallowClipName;
    std::string eatFromFloorClipName;
    std::string drinkClipName;
    std::string deathClipName;
    std::string sleepClipName;
    engine::AudioClip* roarSoundClip = nullptr;
    engine::AudioClip* roarFamilySoundClip = nullptr;
    engine::AudioClip* walkSoundClip = nullptr;
    engine::AudioClip* runSoundClip = nullptr;
    engine::AudioClip* deathSoundClip = nullptr;
    engine::AudioClip* attackSoundClip = nullptr;
    std::vector<engine::AudioClip*> attack2SoundClips;
    engine::AudioClip* chewSoundClip = nullptr;
    engine::AudioClip* eatEggClip = nullptr;
    engine::AudioClip* drinkSoundClip = nullptr;
    engine::AudioClip* splashSoundClip = nullptr;
    engine::AudioClip* attack3SoundClip = nullptr;
    engine::ParticleEffect* levelUpParticleEffect = nullptr;
    engine::ParticleEffect* mouthHitParticleEffect = nullptr;
    engine::ParticleEffect* tailHitParticleEffect = nullptr;
    engine::ParticleEffect* rippleParticleEffect = nullptr;
    float forceAmount = 0;
    float forceMultiplier = 1;
    float rotateAmount = 0;
    int curLevel = 1;
    bool canAct = true;
    bool isWalking = false;
    bool isRunning = false;
    bool isAlive = true;
    bool isDualJoysticks = false;
    engine::FloatingText* myFloatingText = nullptr;
    MobileVarrowCamera* myCamController = nullptr;
    engine::GameObject* camTransform = nullptr;
    engine::Sprite* biteStackSprite = nullptr;
    engine::ParticleEffect* instaKillParticle = nullptr;
    engine::GameObject* eatButton = nullptr;
    engine::Slider* eatSlider = nullptr;
    engine::SphereCollider* eatCollider = nullptr;
    bool cameraIsLocked = true;
    bool canRoar = true;
    bool canMove = true;
    bool canRoll = true;
    // The carcass or egg the eat button offers; it may go before it is eaten.
    engine::ObjectHandle curObjectToEat;
    float eatCompletionAmount = 0;
    bool isEating = false;
    int stackCount = 0;
    int totalStackForInstakill = 10;
    bool isInWater = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SetSize(int myLevel);
    void SetAttackDamage(int myLevel);
    void Run();
    void StopRunning();
    void OutOfEnergy();
    void SetDualJoysticks(bool isActive);
    void LockCamera();
    void FreeCamera();
    void HurtPlayer(int dmgAmount);
    void PlayerKilled();
    void ResetState();
    void LeveledUp();
    void PlayRoarAnimation();
    void DoneLevelingUp();
    void PlayFamilyRoar();
    void Sleep();
    void WakeUp();
    void PlayIdle();
    void AllowAct();
    void AllowMove();
    void RippleWater();
    void CancelEating();

    // Attacks, their windows and the bite stack.
    void Attack2();
    void Attack();
    void Roar();
    void Attack3();
    void DisableMouthCollider();
    void DisableSwipeCollider();
    // The swipe detector touched something it acts on: the swipe is no miss.
    void NoteSwipeTouched() { swipeTouched_ = true; }
    void DisableRoarCollider();
    void SetCanRoar();
    void FinishAttack3();
    void CanRollAgain();
    void ToggleAttack3Collider();
    void AddToStackCount(int amountToAdd);
    void ResetStackCount();

    // What the detectors touched.
    void BiteEnemy(engine::GameObject* biteObject);
    void SwipeEnemy(engine::GameObject* biteObject);
    void StingEnemy(engine::GameObject* biteObject);
    void StunEnemy(engine::GameObject* stunObject);

    // Eating: prey swallowed at once, carcasses and eggs offered for eating.
    void EatSnack(engine::GameObject* eatObject);
    void EatFish(engine::GameObject* eatObject);
    void ShowEatAction(engine::GameObject* objectToEat);
    void HideEatAction(engine::GameObject* objectToEat);
    void ToggleEatCollider();
    void EatColliderOn();
    // The held eat button: press, release, and the meal done.
    void StartEating();
    void StopEating();
    void EatingComplete();
    void EatEgg(engine::GameObject* eatObject);
    void Drink();

    // The world's trigger volumes the bear walks into and out of.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The speed factor of a level, without the run boost.
    static float SpeedFactorForLevel(int level);

private:
    // Whether the open swipe window has touched anything yet.
    bool swipeTouched_ = false;
    engine::AudioSource* audioSource() const;
    void ReadSticksAndKeys();
    void ChooseMovementClip();
    void CrossFade(const std::string& clip, float fade);
    void PlayOnSource(engine::AudioClip* clip);
    void SwitchCameraToFollow(bool follow);
    bool IsMoving() const;
    bool GameHasEnergy() const;
    const std::string& PickClip(const std::vector<std::string>& clips);
    void PlayAttackClip(const std::string& standing, const std::string& moving, float movingWeight, float fade);
    void PlaySoundHere(engine::AudioClip* clip);
    void RefreshStackMeter();
    // One physics step of the meal in progress, or of its decay.
    void StepEating();
    void ShowEatProgress();
    // Shows the target panel for a counted hit.
    void ShowTarget(engine::GameObject* animal);
    // Puts swallowed prey in the mouth and takes it out of the physics.
    void Swallow(engine::GameObject* prey, engine::GameObject* mouth);
};
