#pragma once
// A family member (mate candidate or cub): owns its wandering, following and
// fighting behaviours and switches between them on the family's commands,
// and does its own short actions: hatching, howling, being loved, sleeping,
// sitting, walking to a treat and eating it, and eating what its mouth
// catches. Commands that need it to act are lost while it cannot, or while
// it is still an egg.

#include <string>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/reflection.h"
#include "player/prey_eater.h"

namespace engine {
class Animation;
class ParticleEffect;
class Rigidbody;
}  // namespace engine
class MateIdleBehavior;
class MateFollowBehavior;
class MateAggressiveScript;
class SmoothLookAt;

class MateBehaviorController : public engine::ComponentOf<MateBehaviorController>, public PreyEater {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* myTransform = nullptr;
    engine::Animation* myAnimation = nullptr;
    engine::GameObject* myEgg = nullptr;
    engine::GameObject* mouthCollider = nullptr;
    engine::GameObject* mouthTreatPosition = nullptr;
    MateIdleBehavior* myIdleBehavior = nullptr;
    MateFollowBehavior* myFollowBehavior = nullptr;
    MateAggressiveScript* myAggressiveBehavior = nullptr;
    std::string walkAnimationName, howlAnimationName, eatAnimationName, barkAnimationName, sleepAnimationName;
    engine::ParticleEffect* myLoveParticles = nullptr;
    engine::AudioClip* howlSound = nullptr;
    engine::AudioClip* barkSound = nullptr;
    engine::AudioClip* loveSound = nullptr;
    engine::AudioClip* chewSound = nullptr;
    engine::AudioClip* hatchSound = nullptr;
    // The treat it goes for; whoever eats first destroys it.
    engine::ObjectHandle curTreat;
    bool canAct = true;
    bool isBonded = false;
    bool isFollowing = false;
    bool isHatched = false;
    int mateIndex = 0;

    void Awake() override;

    void HatchEgg(bool showEffects);
    void ResetMate();
    void FollowPlayer();
    void ReturnHome();
    void GetLoved();
    void GoToSleep();
    void WakeUp();
    void StartFighting();
    void StopFighting();
    void Idle();
    void Sit();
    void Howl();
    void EndHowl();
    void EatTreat(engine::GameObject* newTreat);
    void DestroyTreat();
    void EatTheTreat();
    void SetBondedMode(bool shouldFollow);
    void SetDenMode(bool shouldFollow);
    // Prey its mouth touched.
    void EatSnack(engine::GameObject* eatObject) override;
    void EatFish(engine::GameObject* eatObject) override;

    // How the console names what the member is doing now.
    const char* ModeName() const;

private:
    bool Ready() const { return canAct && isHatched; }
    void SetKinematic(bool on);
    void SwitchIdle(bool on);
    void SwitchFollow(bool on);
    void SwitchFight(bool on);
    void SwitchLookAt(bool on);
    void CrossFade(const std::string& clip, float fade);
    void PlayHere(engine::AudioClip* clip);
    void HoldInMouth(engine::GameObject& food, engine::GameObject* holder);
    // What the member was last set to do, for the console.
    enum class Doing { wandering, following, home, sitting, sleeping, howling, eating };
    Doing doing_ = Doing::wandering;
};
