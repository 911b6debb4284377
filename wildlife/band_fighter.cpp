/*
 * Turns the distance band stored in playerDistance into movement, strikes and idling for the
 * fighters derived from it. ReactToBand picks a direction and a fight state, WalkTheBand carries
 * the direction out step by step, and Attack starts a strike that AttackHitCheck lands later
 * through the derived kind's LandAttack. canDoAction is the shared lock: a strike or a short move
 * clears it, and the delayed AllowAction or an ended clip sets it again.
 */
#include "wildlife/band_fighter.h"

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"

namespace {

// A strike lands half a second into its clip; the fighter may act again a
// second after it starts.
constexpr float kHitCheckDelay = 0.5f;
// Also the length of the lock taken by MoveForASecond.
constexpr float kAllowActionDelay = 1;
// Clip fades while fighting, and back to standing after a clip has ended.
constexpr float kFightFade = 0.2f;
constexpr float kIdleFadeAfterClip = 1;
// Four in five ticks in the middle band step in.
constexpr float kStepInChance = 0.8f;

}  // namespace

const engine::ClassInfo& BandFighter::StaticInfo() {
    using F = BandFighter;
    // Built once, on the first call, and shared by every later one.
    static const engine::ClassInfo info = engine::ClassBuilder<F>("BandFighter")
                                              .field("myAnimation", &F::myAnimation)
                                              .field("myTransform", &F::myTransform)
                                              .field("myRigidbody", &F::myRigidbody)
                                              .field("playerDistance", &F::playerDistance)
                                              .field("enemyMovementState", &F::enemyMovementState)
                                              .field("curFightState", &F::curFightState)
                                              .field("canDoAction", &F::canDoAction)
                                              .field("dead", &F::dead)
                                              .field("firstApproach", &F::firstApproach)
                                              .field("maxHealth", &F::maxHealth)
                                              .field("curHealth", &F::curHealth)
                                              .field("attackDistance", &F::attackDistance)
                                              .field("attackDamage", &F::attackDamage)
                                              .field("movementSpeed", &F::movementSpeed)
                                              .field("idleAnimationName", &F::idleAnimationName)
                                              .field("walkForwardAnimationName", &F::walkForwardAnimationName)
                                              .field("walkBackwardAnimationName", &F::walkBackwardAnimationName)
                                              .field("hitAnimationName", &F::hitAnimationName)
                                              .field("attackAnimationNames", &F::attackAnimationNames)
                                              .field("deathAnimationName", &F::deathAnimationName)
                                              .field("deathSound", &F::deathSound)
                                              .field("attackSound", &F::attackSound)
                                              .field("lockedOn", &F::lockedOn)
                                              .field("initHealth", &F::initHealth)
                                              .method("GetCurHealthPercentage", &F::GetCurHealthPercentage)
                                              .method("GetCurHealth", &F::GetCurHealth)
                                              .method("PauseAction", &F::PauseAction)
                                              .method("AttackHitCheck", &F::AttackHitCheck)
                                              .method("AllowAction", &F::AllowAction)
                                              .build();
    return info;
}

// Gives a fraction, not a number out of 100: 25 of 100 health is 0.25. The casts prevent integer
// division, and a zero maximum gives 0.
float BandFighter::GetCurHealthPercentage() const {
    return maxHealth != 0 ? static_cast<float>(curHealth) / static_cast<float>(maxHealth) : 0.0f;
}

void BandFighter::AllowAction() { canDoAction = true; }

void BandFighter::PauseAction() { canDoAction = false; }

// Each limit belongs to the nearer band. With a reach of 3, a distance of 3 is too close, 6 is
// close, 13 is medium and anything above 13 is far.
Distance BandFighter::BandAt(float d) const {
    float a = attackDistance;
    return d > a + kFarBand ? Distance::far : d > a + kMediumBand ? Distance::medium : d > a ? Distance::close : Distance::tooclose;
}

// Relies on playerDistance having been set beforehand, and does not look at canDoAction itself;
// only MoveForASecond does.
void BandFighter::ReactToBand() {
    engine::Random& random = scene().random();
    switch (playerDistance) {
        case Distance::tooclose:
            enemyMovementState = Directions::backward;
            curFightState = FightState::moving;
            break;
        case Distance::close:
            if (firstApproach) {
                // The first time in reach it strikes at once.
                Attack();
                // Attack sets the movement and the lock but not the fight state, so that is set
                // here.
                curFightState = FightState::punching;
                // Nothing here sets it again, so later visits to this band go to ReactInReach.
                firstApproach = false;
                break;
            }
            enemyMovementState = Directions::still;
            ReactInReach(random);
            break;
        case Distance::medium:
            // On the first approach the middle band is walked through like the far one, until the
            // foe is in reach.
            if (!firstApproach) {
                // Must come before the state becomes still, as PlayIdle skips its fade for a
                // fighter already in that state.
                PlayIdle();
                enemyMovementState = Directions::still;
                curFightState = FightState::still;
                // If the fighter is free to act, this replaces the still direction and state set
                // just above; otherwise they stand.
                if (random.Range(0.0f, 1.0f) <= kStepInChance) MoveForASecond(Directions::forward);
                break;
            }
            [[fallthrough]];
        case Distance::far:
            enemyMovementState = Directions::forward;
            curFightState = FightState::moving;
            break;
    }
}

void BandFighter::MoveForASecond(Directions direction) {
    // A move during a running action would queue a second AllowAction, which could release a later
    // action too early.
    if (!canDoAction) return;
    canDoAction = false;
    enemyMovementState = direction;
    curFightState = FightState::moving;
    // The timer only lifts the lock; direction and state stay as they are until something else
    // changes them.
    Invoke(&BandFighter::AllowAction, kAllowActionDelay);
}

// Skipping the fade when already still keeps repeated ticks from restarting it, and a dead fighter
// keeps its death clip.
void BandFighter::PlayIdle() {
    if (curFightState != FightState::still && !dead && myAnimation) myAnimation->CrossFade(idleAnimationName, kFightFade);
}

// Does not test canDoAction, so a caller that must respect the lock checks it first. The hit check
// comes at 0.5 s and the lock lifts at 1 s, even when there is no animation to play.
void BandFighter::Attack() {
    if (myAnimation) myAnimation->Stop();
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(attackSound);
    if (myAnimation && !attackAnimationNames.empty()) {
        // The pick must stay below the size: three names allow 0, 1 and 2.
        int pick = scene().random().Range(0, static_cast<int>(attackAnimationNames.size()));
        myAnimation->CrossFade(attackAnimationNames[static_cast<size_t>(pick)], kFightFade);
    }
    Invoke(&BandFighter::AttackHitCheck, kHitCheckDelay);
    Invoke(&BandFighter::AllowAction, kAllowActionDelay);
    canDoAction = false;
    enemyMovementState = Directions::still;
}

// No reach test: a strike that has started lands wherever the foe is by now,
// unless something cancels it first.
void BandFighter::AttackHitCheck() { LandAttack(); }

// Can lift the lock before the AllowAction timer does, when a strike's clip is shorter than a
// second. The idle fade then gives the animation something to play.
void BandFighter::FreeAfterEndedClip() {
    if (!myAnimation || myAnimation->isPlaying() || dead) return;
    canDoAction = true;
    myAnimation->CrossFade(idleAnimationName, kIdleFadeAfterClip);
}

// Any direction other than forward walks backward, still included, so it should be called only
// while the fighter is moving.
void BandFighter::WalkTheBand(float step) {
    bool ahead = enemyMovementState == Directions::forward;
    if (myAnimation) myAnimation->CrossFade(ahead ? walkForwardAnimationName : walkBackwardAnimationName, kFightFade);
    // The look-at keeps the fighter facing its foe, so this closes in on it
    // or backs away from it.
    engine::Transform& t = transform();
    // At speed 10 and a step of 0.02 s this moves 0.2 units, toward the foe or away from it. A
    // tilted forward vector changes the height too.
    t.SetPosition(t.position() + t.forward() * ((ahead ? 1.0f : -1.0f) * movementSpeed * step));
}
