/*
 * Switches an animal between wandering and one provoked behaviour, fighting or fleeing, by
 * enabling one component and disabling another. React hands over unconditionally, while
 * PerimeterBreach first looks at what touched the animal and, for the player, makes a random draw.
 * The way back to wandering runs through the fighting and fleeing components, whose own
 * ReturnToIdle switches the idle one on again.
 */
#include "wildlife/enemy_behavior_controller.h"

#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/scene.h"
#include "wildlife/enemy_aggressive_script.h"
#include "wildlife/enemy_evasive_behavior.h"
#include "wildlife/enemy_idle_behavior.h"

const engine::ClassInfo& EnemyBehaviorController::StaticInfo() {
    using C = EnemyBehaviorController;
    static const engine::ClassInfo info = engine::ClassBuilder<C>("EnemyBehaviorController")
                                              .field("myBehavior", &C::myBehavior)
                                              .field("chanceToReact", &C::chanceToReact)
                                              .field("myIdleBehavior", &C::myIdleBehavior)
                                              .field("myAgressiveBehavior", &C::myAgressiveBehavior)
                                              .field("myEvasiveBehavior", &C::myEvasiveBehavior)
                                              .field("aggrivatedSound", &C::aggrivatedSound)
                                              .field("enemyIndex", &C::enemyIndex)
                                              .field("isBarnAnimal", &C::isBarnAnimal)
                                              .field("myEnemyType", &C::myEnemyType)
                                              .method("React", &C::React)
                                              .method("PlayAgitatedSound", &C::PlayAgitatedSound)
                                              .referencesRequired({"myEvasiveBehavior", "aggrivatedSound"})
                                              .build();
    return info;
}

engine::AudioSource* EnemyBehaviorController::audioSource() const {
    return gameObject().GetComponent<engine::AudioSource>();
}

// Needs myIdleBehavior to be set, while a null behaviour is tolerated.
void EnemyBehaviorController::TakeOverFromWandering(engine::Component* behaviour) {
    myIdleBehavior->SetEnabled(false);
    myIdleBehavior->swimSpeed = Speed::still;
    // Disabling does not stop timed calls, so pending wander turns and speed changes are cancelled
    // here, or they would fire in the middle of a fight or flight.
    myIdleBehavior->CancelInvoke();
    // Switching on a behaviour that is already on does not restart it.
    if (behaviour) behaviour->SetEnabled(true);
}

void EnemyBehaviorController::React() {
    switch (myBehavior) {
        case BehaveType::Aggressive:
        // A neutral animal fights when told to react, though PerimeterBreach leaves it wandering.
        case BehaveType::Neutral: TakeOverFromWandering(myAgressiveBehavior); break;
        case BehaveType::Evasive: TakeOverFromWandering(myEvasiveBehavior); break;
    }
}

void EnemyBehaviorController::PerimeterBreach(engine::Collider& colObj) {
    const std::string& tag = colObj.gameObject().tag;
    if (tag == "Player") {
        // With the default chance of 0.8, a draw of 0.3 reacts and one of 0.85 is ignored; a
        // chance of 0 never reacts.
        if (scene().random().Range(0.0f, 1.0f) >= chanceToReact) return;
        if (myBehavior == BehaveType::Evasive) TakeOverFromWandering(myEvasiveBehavior);
        else if (myBehavior == BehaveType::Aggressive) TakeOverFromWandering(myAgressiveBehavior);
        else return;
        // The angry call is not layered over itself.
        engine::AudioSource* source = audioSource();
        if (source && !source->isPlaying()) source->PlayOneShot(aggrivatedSound);
    } else if (tag == "EnemyWall") {
        // An animal that is lockedOn already has its own return timer running. A dead one must be
        // left out because ReturnToIdle cancels every timed call, including the carcass's sinking
        // and its return to the pool.
        if (myAgressiveBehavior->enabled() && !myAgressiveBehavior->lockedOn && !myAgressiveBehavior->dead)
            myAgressiveBehavior->ReturnToIdle();
        myIdleBehavior->TurnAround();
    }
}

void EnemyBehaviorController::ReturnToBase(engine::GameObject* lookTarget) {
    // Wandering and fleeing animals ignore the call. A live fighter stops reacting and goes idle
    // after four seconds.
    if (myAgressiveBehavior->enabled()) myAgressiveBehavior->ReturnToBase(lookTarget);
}

void EnemyBehaviorController::PlayAgitatedSound() {
    if (engine::AudioSource* source = audioSource()) source->PlayOneShot(aggrivatedSound);
}
