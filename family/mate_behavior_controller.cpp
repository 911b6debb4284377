/*
 * Switches a family member between wandering, following, sitting, sleeping, howling, eating and
 * fighting. Commands turn the idle, follow and fight behaviours on or off, and those that change
 * the mode record it in doing_, which ModeName combines with the enabled states. Howling and
 * walking to a treat lower canAct until a timed call or a finished tween raises it again, and both
 * lead back to following. The mouth methods stand apart: they fix food to the member, freeze it
 * and credit the bear's vitals.
 */
#include "family/mate_behavior_controller.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/effects.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "family/mate_aggressive_script.h"
#include "family/mate_follow_behavior.h"
#include "family/mate_idle_behavior.h"
#include "player/bear_vitals.h"
#include "scenery/smooth_look_at.h"
#include "wildlife/enemy_idle_behavior.h"
#include "wildlife/fish_script.h"

namespace {

// The howl clip runs a little fast; the howl itself lasts 1.3 s.
constexpr float kHowlClipSpeed = 1.2f;
constexpr float kHowlSeconds = 1.3f;
// A treat is reached in 2 s at a steady pace, to a stop one unit short.
constexpr float kTreatWalkSeconds = 2;
constexpr float kTreatStopShort = 1;
// After the first bite it is gone in half a second; the member follows
// again 2 s after it arrived.
constexpr float kDestroyTreatDelay = 0.5f;
constexpr float kFollowAfterTreat = 2;
// A restarted bear's family wanders again after this.
constexpr float kIdleAfterRestart = 0.5f;

}  // namespace

// The names registered here matter at run time: EatTreat looks up EatTheTreat in this table to
// name its tween's completion call.
const engine::ClassInfo& MateBehaviorController::StaticInfo() {
    using M = MateBehaviorController;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MateBehaviorController")
                                              .field("myTransform", &M::myTransform)
                                              .field("myAnimation", &M::myAnimation)
                                              .field("myEgg", &M::myEgg)
                                              .field("mouthCollider", &M::mouthCollider)
                                              .field("mouthTreatPosition", &M::mouthTreatPosition)
                                              .field("myIdleBehavior", &M::myIdleBehavior)
                                              .field("myFollowBehavior", &M::myFollowBehavior)
                                              .field("myAggressiveBehavior", &M::myAggressiveBehavior)
                                              .field("walkAnimationName", &M::walkAnimationName)
                                              .field("howlAnimationName", &M::howlAnimationName)
                                              .field("eatAnimationName", &M::eatAnimationName)
                                              .field("barkAnimationName", &M::barkAnimationName)
                                              .field("sleepAnimationName", &M::sleepAnimationName)
                                              .field("myLoveParticles", &M::myLoveParticles)
                                              .field("howlSound", &M::howlSound)
                                              .field("barkSound", &M::barkSound)
                                              .field("loveSound", &M::loveSound)
                                              .field("chewSound", &M::chewSound)
                                              .field("hatchSound", &M::hatchSound)
                                              .field("curTreat", &M::curTreat)
                                              .field("canAct", &M::canAct)
                                              .field("isBonded", &M::isBonded)
                                              .field("isFollowing", &M::isFollowing)
                                              .field("isHatched", &M::isHatched)
                                              .field("mateIndex", &M::mateIndex)
                                              .method("HatchEgg", &M::HatchEgg)
                                              .method("ResetMate", &M::ResetMate)
                                              .method("FollowPlayer", &M::FollowPlayer)
                                              .method("ReturnHome", &M::ReturnHome)
                                              .method("GetLoved", &M::GetLoved)
                                              .method("GoToSleep", &M::GoToSleep)
                                              .method("WakeUp", &M::WakeUp)
                                              .method("StartFighting", &M::StartFighting)
                                              .method("StopFighting", &M::StopFighting)
                                              .method("Idle", &M::Idle)
                                              .method("Sit", &M::Sit)
                                              .method("Howl", &M::Howl)
                                              .method("EndHowl", &M::EndHowl)
                                              .method("EatTreat", &M::EatTreat)
                                              .method("DestroyTreat", &M::DestroyTreat)
                                              .method("EatTheTreat", &M::EatTheTreat)
                                              .method("SetBondedMode", &M::SetBondedMode)
                                              .method("SetDenMode", &M::SetDenMode)
                                              .method("EatSnack", &M::EatSnack)
                                              .method("EatFish", &M::EatFish)
                                              .build();
    return info;
}

void MateBehaviorController::Awake() {
    myTransform = &gameObject();
    if (myAnimation) myAnimation->SetSpeed(howlAnimationName, kHowlClipSpeed);
}

// ---- switching behaviours ----

void MateBehaviorController::SetKinematic(bool on) {
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) body->isKinematic = on;
}

// Like the other switches, this does nothing if the behaviour is not assigned, so callers need no
// null checks.
void MateBehaviorController::SwitchIdle(bool on) {
    if (myIdleBehavior) myIdleBehavior->SetEnabled(on);
}

void MateBehaviorController::SwitchFollow(bool on) {
    if (myFollowBehavior) myFollowBehavior->SetEnabled(on);
}

void MateBehaviorController::SwitchFight(bool on) {
    if (myAggressiveBehavior) myAggressiveBehavior->SetEnabled(on);
}

void MateBehaviorController::SwitchLookAt(bool on) {
    if (auto* look = gameObject().GetComponent<SmoothLookAt>()) look->SetEnabled(on);
}

void MateBehaviorController::CrossFade(const std::string& clip, float fade) {
    if (myAnimation) myAnimation->CrossFade(clip, fade);
}

// Plays at the member's position without using its AudioSource, so it works on a member that has
// none.
void MateBehaviorController::PlayHere(engine::AudioClip* clip) {
    scene().audio().PlayClipAtPoint(clip, transform().position(), scene().time().Now());
}

// ---- commands ----

void MateBehaviorController::HatchEgg(bool showEffects) {
    // Opens the commands that test isHatched, such as GoToSleep and StartFighting.
    isHatched = true;
    if (myAnimation) myAnimation->gameObject().SetActive(true);
    if (myEgg) myEgg->SetActive(false);
    SetKinematic(false);
    // Without effects the egg hatches silently; everything else is the same.
    if (showEffects) {
        PlayHere(hatchSound);
        PlayHere(howlSound);
    }
    FollowPlayer();
}

// Makes no Ready() or isHatched test, so it takes effect whatever the member is doing. Bonding is
// dropped, but isHatched keeps its value.
void MateBehaviorController::ResetMate() {
    SetKinematic(false);
    SwitchIdle(true);
    SwitchFollow(false);
    SwitchFight(false);
    isBonded = false;
    doing_ = Doing::wandering;
}

// The common way back: hatching, waking, the end of a howl and the end of a treat all come here.
// The body is made non-kinematic because sleeping, sitting and eating leave it kinematic, and idle
// goes off so that only one of the two behaviours runs.
void MateBehaviorController::FollowPlayer() {
    if (!Ready()) return;
    SetKinematic(false);
    SwitchIdle(false);
    SwitchFollow(true);
    if (myFollowBehavior) myFollowBehavior->StartFollowing();
    isFollowing = true;
    doing_ = Doing::following;
}

void MateBehaviorController::ReturnHome() {
    if (!Ready()) return;
    // Only a following member walks home; one not following stays put.
    if (myFollowBehavior) {
        // The follow behaviour decides how to go home. The mode changes only if that behaviour is
        // enabled, so a sitting or wandering member keeps its own mode.
        myFollowBehavior->ReturnHome();
        if (myFollowBehavior->enabled()) doing_ = Doing::home;
    }
    isFollowing = false;
}

// An egg gets the particles and the love sound too; only a hatched member answers with a bark.
void MateBehaviorController::GetLoved() {
    if (myLoveParticles) myLoveParticles->Play();
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(loveSound);
    engine::log::Info("Getting Loved");
    if (!isHatched) return;
    CrossFade(barkAnimationName, 0.3f);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(barkSound);
}

void MateBehaviorController::GoToSleep() {
    if (!isHatched) return;
    CrossFade(sleepAnimationName, 0.5f);
    SwitchIdle(false);
    SwitchFollow(false);
    // Kinematic, so forces and collisions do not push the sleeper about. FollowPlayer undoes this
    // on waking.
    SetKinematic(true);
    doing_ = Doing::sleeping;
}

// The mode before sleep is not restored: a member that was wandering or sitting wakes up as a
// follower.
void MateBehaviorController::WakeUp() {
    if (!isHatched) return;
    FollowPlayer();
}

// Leaves doing_ as it was, because StopFighting needs it to tell whether the member was at home
// before the fight.
void MateBehaviorController::StartFighting() {
    if (!isHatched) return;
    SwitchFollow(false);
    SwitchFight(true);
}

// Following is switched on before lockedOn is read, so the test sees the state after enabling.
// With doing_ at home and lockedOn false, the mode stays home; with lockedOn true, it becomes
// following.
void MateBehaviorController::StopFighting() {
    if (!isHatched) return;
    SwitchFollow(true);
    SwitchFight(false);
    // A member that sat at the den before the fight finds it still near and
    // sits again on its follow tick; any other follows the bear.
    if (!myFollowBehavior || myFollowBehavior->lockedOn || doing_ != Doing::home) doing_ = Doing::following;
}

// Also the delayed target of SetDenMode. Ready() is tested when the call arrives, not when it was
// scheduled.
void MateBehaviorController::Idle() {
    if (!Ready()) return;
    SetKinematic(false);
    SwitchIdle(true);
    SwitchFollow(false);
    SwitchLookAt(false);
    isFollowing = false;
    doing_ = Doing::wandering;
}

void MateBehaviorController::Sit() {
    if (!Ready()) return;
    SwitchIdle(false);
    // The follow behaviour gets its Sit call while it is still enabled, and only then is it
    // switched off.
    if (myFollowBehavior) myFollowBehavior->Sit();
    SwitchFollow(false);
    // Following off has pointed the look-at back at the bear.
    SwitchLookAt(true);
    // Holds the sitting member in place against physics until Idle or FollowPlayer frees it.
    SetKinematic(true);
    isFollowing = false;
    doing_ = Doing::sitting;
}

void MateBehaviorController::Howl() {
    if (!Ready()) return;
    SwitchIdle(false);
    SwitchFollow(false);
    CrossFade(howlAnimationName, 0.1f);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(howlSound);
    // EndHowl raises canAct again 1.3 s later; without this call it would stay lowered after the
    // howl.
    Invoke(&MateBehaviorController::EndHowl, kHowlSeconds);
    canAct = false;
    isFollowing = false;
    doing_ = Doing::howling;
}

void MateBehaviorController::EndHowl() {
    // Must come before FollowPlayer, which returns at once if Ready() is false.
    canAct = true;
    FollowPlayer();
}

// Starts a timed chain. The walk takes 2 s, EatTheTreat runs on arrival, the treat goes 0.5 s
// after that, and following resumes 2 s after arrival, about 4 s after the command. A treat that
// is no longer live starts nothing.
void MateBehaviorController::EatTreat(engine::GameObject* newTreat) {
    if (!Ready() || !engine::GameObject::IsLive(newTreat)) return;
    curTreat = newTreat;
    SwitchIdle(false);
    SwitchFollow(false);
    SwitchLookAt(false);
    // Leaves the movement to the tween, with no physics pushing against it.
    SetKinematic(true);
    engine::Vec3 t = newTreat->transform.position();
    engine::Vec3 m = transform().position();
    engine::Vec3 away = m - t;
    // The offset is negated to point from the member to the treat: member at x = 5 and treat at x
    // = 2 give away.x = 3 and a heading of -3. Height is zeroed so the member stays level on a
    // slope.
    transform().SetRotation(rotation_math::LookRotation({-away.x, 0, -away.z}));
    // One unit short of the treat, on the member's side; a member standing
    // on it stays where it is.
    float length = away.Length();
    // At a distance of 4 the offset is scaled by 1/4, which leaves the member 1 unit from the
    // treat. At 0.5 it is scaled by 2, so the member backs off to 1 unit. The length test also
    // prevents a division by zero.
    engine::Vec3 stop = length > 0 ? t + away * (kTreatStopShort / length) : m;
    // The tween calls its completion by name. Taking the name from the registry keeps the two in
    // step, so EatTheTreat has to stay registered in StaticInfo. The lookup runs once, on the
    // first treat.
    static const std::string& onArrival =
        StaticInfo().FindMethod(engine::KeyOf(&MateBehaviorController::EatTheTreat))->name;
    scene().tweens().MoveTo(&gameObject(), stop, kTreatWalkSeconds, engine::Ease::Linear,
                            engine::TweenCompletion{&gameObject(), onArrival});
    CrossFade(walkAnimationName, 0.1f);
    canAct = false;
    isFollowing = false;
    doing_ = Doing::eating;
}

// Runs when the walking tween completes. Both timed calls count from this moment, so the treat
// disappears 1.5 s before the member follows again.
void MateBehaviorController::EatTheTreat() {
    CrossFade(eatAnimationName, 0.4f);
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(chewSound);
    // Raised now so that the delayed FollowPlayer does not find the member still barred from
    // acting.
    canAct = true;
    Invoke(&MateBehaviorController::FollowPlayer, kFollowAfterTreat);
    Invoke(&MateBehaviorController::DestroyTreat, kDestroyTreatDelay);
}

void MateBehaviorController::DestroyTreat() {
    // The treat may have gone by other means since the walk began. An object already marked
    // destroyed can linger until the frame ends, so that is tested as well as null.
    if (engine::GameObject* treat = curTreat.get(); treat && !treat->destroyed()) scene().Destroy(treat);
    curTreat = nullptr;
}

// Whatever the argument, a restored mate is bonded and following.
void MateBehaviorController::SetBondedMode(bool /*shouldFollow*/) {
    // The flags and switches are set directly because FollowPlayer may return early on Ready();
    // the member is then still marked bonded with following on.
    isBonded = isFollowing = true;
    SwitchFollow(true);
    SwitchIdle(false);
    FollowPlayer();
}

// An egg is left alone. With shouldFollow set, this only stops the wandering and does not start
// the following itself; otherwise Idle runs half a second later.
void MateBehaviorController::SetDenMode(bool shouldFollow) {
    if (!isHatched) return;
    isBonded = true;
    if (shouldFollow) SwitchIdle(false);
    else Invoke(&MateBehaviorController::Idle, kIdleAfterRestart);
}

// ---- the mouth ----

void MateBehaviorController::HoldInMouth(engine::GameObject& food, engine::GameObject* holder) {
    // Without a holder the food stays where it is.
    if (!holder) return;
    // The position is set in world space but the angles are local, so the final facing depends on
    // the parent the food was given before this call.
    food.transform.SetPosition(holder->transform.position());
    food.transform.SetLocalEulerAngles(holder->transform.localEulerAngles());
}

// The snack is parented before it is placed, since HoldInMouth sets angles relative to the parent.
// Its own idle behaviour is told it was eaten before the body is frozen.
void MateBehaviorController::EatSnack(engine::GameObject* eatObject) {
    if (!engine::GameObject::IsLive(eatObject)) return;
    if (mouthCollider) eatObject->SetParent(mouthCollider);
    if (auto* idle = eatObject->GetComponent<EnemyIdleBehavior>()) idle->Eaten();
    HoldInMouth(*eatObject, mouthTreatPosition);
    if (auto* body = eatObject->GetComponent<engine::Rigidbody>()) {
        // The velocity is cleared while the body is still dynamic, so no leftover motion remains
        // when it becomes kinematic.
        if (!body->isKinematic) body->velocity = {};
        body->isKinematic = true;
    }
    CrossFade(eatAnimationName, 0.5f);
    PlayHere(chewSound);
    // A snack eaten by a family member counts through the bear's vitals.
    if (auto* vitals = scene().parts().Find<BearVitals>()) vitals->EatTreat();
}

// Unlike EatSnack, this parents the food to the treat position itself, tells the fish it was eaten
// after placing it, and starts no eating animation.
void MateBehaviorController::EatFish(engine::GameObject* eatObject) {
    if (!engine::GameObject::IsLive(eatObject)) return;
    if (mouthTreatPosition) eatObject->SetParent(mouthTreatPosition);
    HoldInMouth(*eatObject, mouthTreatPosition);
    if (auto* fish = eatObject->GetComponent<FishScript>()) fish->Eaten();
    auto* body = eatObject->GetComponent<engine::Rigidbody>();
    // Logged before the body is changed below, so it shows the state that Eaten left the fish in.
    engine::log::Info(std::string("fish kinematic: ") + (body && body->isKinematic ? "true" : "false"));
    if (body) {
        if (!body->isKinematic) body->velocity = {};
        body->isKinematic = true;
    }
    PlayHere(chewSound);
    if (auto* vitals = scene().parts().Find<BearVitals>()) vitals->EatTreat();
}

// The order of the tests sets the priority: egg, fight, then the modes held in doing_, then
// whichever behaviour is enabled. A member whose doing_ is still home during a fight therefore
// reports "fighting".
const char* MateBehaviorController::ModeName() const {
    // An egg lies still where it was laid.
    if (!isHatched) return "sitting";
    if (myAggressiveBehavior && myAggressiveBehavior->enabled()) return "fighting";
    switch (doing_) {
        case Doing::sleeping: return "sleeping";
        case Doing::howling: return "howling";
        case Doing::eating: return "eating";
        default: break;
    }
    // A wild candidate back from a fight has following on but not locked on
    // the bear, and wanders still.
    if (myIdleBehavior && myIdleBehavior->enabled()) return "wandering";
    // Following that is on but not locked on reads as "home", even if doing_ says following.
    if (myFollowBehavior && myFollowBehavior->enabled()) return myFollowBehavior->lockedOn ? "following" : "home";
    // Reached only with the idle and follow behaviours both off, as after Sit.
    if (doing_ == Doing::sitting || doing_ == Doing::home) return "sitting";
    return "wandering";
}
