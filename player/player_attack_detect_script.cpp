/*
 * Turns contacts of a detector volume into actions of the bear or a family member. The tag of the
 * object carrying the script picks the branch, and the tag of the touched object picks the call,
 * so one class serves several volumes. Entering starts the action at once; leaving matters only to
 * the eat detector, which withdraws its offer. No state is kept between contacts.
 */
#include "player/player_attack_detect_script.h"

#include <string>

#include "engine/collider.h"
#include "player/prey_eater.h"
#include "player/player_controller.h"
#include "wildlife/enemy_aggressive_script.h"

const engine::ClassInfo& PlayerAttackDetectScript::StaticInfo() {
    using D = PlayerAttackDetectScript;
    static const engine::ClassInfo info = engine::ClassBuilder<D>("PlayerAttackDetectScript")
                                              .field("playerScript", &D::playerScript)
                                              .field("mateScript", &D::mateScript)
                                              .build();
    return info;
}

namespace {

bool IsPrey(const std::string& tag) { return tag == "Snack" || tag == "Duck"; }

// An object without the script counts as not dead.
bool IsDeadAnimal(engine::GameObject& object) {
    auto* fighter = object.GetComponent<EnemyAggressiveScript>();
    return fighter && fighter->dead;
}

}  // namespace

void PlayerAttackDetectScript::OnTriggerEnter(engine::Collider& other) {
    const std::string& role = gameObject().tag;
    engine::GameObject& touched = other.gameObject();
    const std::string& tag = touched.tag;

    // Handled first and left by a return, so a family member's mouth works with playerScript
    // unset.
    if (role == "MateBiteDetector") {
        if (!mateScript) return;
        if (IsPrey(tag)) mateScript->EatSnack(&touched);
        else if (tag == "Fish") mateScript->EatFish(&touched);
        return;
    }
    if (!playerScript) return;
    PlayerController& bear = *playerScript;
    if (role == "BiteDetector") {
        if (IsPrey(tag)) bear.EatSnack(&touched);
        else if (tag == "Enemy") bear.BiteEnemy(&touched);
        else if (tag == "Fish") bear.EatFish(&touched);
    } else if (role == "RoarDetector") {
        if (tag == "Enemy") bear.StunEnemy(&touched);
    } else if (role == "RollDetector") {
        if (IsPrey(tag)) bear.EatSnack(&touched);
        else if (tag == "Enemy") bear.StingEnemy(&touched);
        else if (tag == "Fish") bear.EatFish(&touched);
    } else if (role == "EatDetector") {
        // Whether the animal is dead is judged at the moment of entry; an egg is offered
        // unconditionally.
        if ((tag == "Enemy" && IsDeadAnimal(touched)) || tag == "Egg") bear.ShowEatAction(&touched);
    } else if (role == "SwipeDetector") {
        // Reported before the target is handled, for just the tags acted on below; scenery does
        // not count as a touch.
        if (tag == "Enemy" || IsPrey(tag) || tag == "Fish") bear.NoteSwipeTouched();
        if (tag == "Enemy") bear.SwipeEnemy(&touched);
        else if (IsPrey(tag)) bear.EatSnack(&touched);
        else if (tag == "Fish") bear.EatFish(&touched);
    }
}

void PlayerAttackDetectScript::OnTriggerExit(engine::Collider& other) {
    const std::string& tag = other.gameObject().tag;
    // Death is not checked here, so a living enemy leaving also reaches HideEatAction.
    if (gameObject().tag == "EatDetector" && playerScript && (tag == "Enemy" || tag == "Egg"))
        playerScript->HideEatAction(&other.gameObject());
}
