/*
 * Drives a family member's part in a fight while the component is enabled. Enabling it takes the
 * target from the HUD and starts a repeating tick, which turns the distance to the target into a
 * band and reacts to it. In reach, the reaction is a step forward or an attack, and a bite that
 * lands updates the HUD and calls the family in again. Physics steps carry out the movement chosen
 * between ticks. Level changes rescale health, attack and, for a puppy, body size.
 */
#include "family/mate_aggressive_script.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "family/family_state.h"
#include "player/hud_feedback.h"
#include "scenery/smooth_look_at.h"
#include "wildlife/enemy_aggressive_script.h"

namespace {

// The reaction tick: first after this long, then this often.
constexpr float kTickSeconds = 0.4f;
// In reach, one tick in five steps in and the rest bite.
constexpr float kBiteAtOrBelow = 0.8f;

}  // namespace

// A member's health is filled at its first start; until then it has none.
MateAggressiveScript::MateAggressiveScript() { curHealth = 0; }

const engine::ClassInfo& MateAggressiveScript::StaticInfo() {
    using M = MateAggressiveScript;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MateAggressiveScript", &BandFighter::StaticInfo())
                                              .field("targetTransform", &M::targetTransform)
                                              .field("initAttack", &M::initAttack)
                                              .field("initMovementSpeed", &M::initMovementSpeed)
                                              .field("myLevel", &M::myLevel)
                                              .method("UpdateStatsForLevel", &M::UpdateStatsForLevel)
                                              .method("GetAttackPower", &M::GetAttackPower)
                                              .method("SetCurHealth", &M::SetCurHealth)
                                              .method("LoseTarget", &M::LoseTarget)
                                              .method("UpdateReactions", &M::UpdateReactions)
                                              .build();
    return info;
}

void MateAggressiveScript::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    curHealth = initHealth = maxHealth;
}

// Each enabling begins a fresh fight with full health, a first approach and actions allowed.
void MateAggressiveScript::OnEnable() {
    myTransform = &gameObject();
    if (!myRigidbody) myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    firstApproach = canDoAction = true;
    dead = false;
    curFightState = FightState::moving;
    curHealth = maxHealth;
    // The HUD's target is taken once, here; the tick does not ask the HUD again.
    if (auto* hud = scene().parts().Find<HudFeedback>()) targetTransform = hud->curTarget.get();
    if (SmoothLookAt* look = lookAt()) {
        look->target = targetTransform;
        look->SetEnabled(true);
    }
    InvokeRepeating(&MateAggressiveScript::UpdateReactions, kTickSeconds, kTickSeconds);
}

// A bite already on its way still lands.
void MateAggressiveScript::OnDisable() { CancelInvoke(&MateAggressiveScript::UpdateReactions); }

// A tick does nothing while the member is dead or locked on, or once the target handle has gone
// empty.
void MateAggressiveScript::UpdateReactions() {
    engine::GameObject* target = targetTransform.get();
    if (dead || lockedOn || !target) return;
    playerDistance = BandAt(engine::Vec3::Distance(target->transform.position(), transform().position()));
    ReactToBand();
}

// A draw of 0.9 steps forward. A draw of 0.5 attacks if canDoAction is set, and otherwise does
// nothing this tick.
void MateAggressiveScript::ReactInReach(engine::Random& random) {
    if (random.Range(0.0f, 1.0f) > kBiteAtOrBelow) {
        MoveForASecond(Directions::forward);
    } else if (canDoAction) {
        Attack();
        curFightState = FightState::punching;
    }
}

void MateAggressiveScript::LandAttack() {
    // The bite lands wherever the animal is by now.
    engine::GameObject* target = targetTransform.get();
    if (!target) return;
    auto* animal = target->GetComponent<EnemyAggressiveScript>();
    // The HUD update and the family call happen only if the animal accepts the bite.
    if (!animal || !animal->Bitten(attackDamage, false, false)) return;
    if (auto* hud = scene().parts().Find<HudFeedback>())
        hud->UpdateTargetEnemy(target, animal->enemyName, animal->GetCurHealthPercentage());
    // The hit calls the family in again, as the bear's own hits do.
    if (auto* family = scene().parts().Find<FamilyState>()) family->PrideAttack();
}

void MateAggressiveScript::LoseTarget() {
    if (auto* hud = scene().parts().Find<HudFeedback>()) hud->LoseTarget();
}

void MateAggressiveScript::Update() { FreeAfterEndedClip(); }

void MateAggressiveScript::FixedUpdate() {
    if (dead) return;
    // Standing still clears the velocity so the body does not drift; a kinematic body is left
    // alone. Directions not named here change nothing.
    switch (enemyMovementState) {
        case Directions::still:
            if (myRigidbody && !myRigidbody->isKinematic) myRigidbody->velocity = {};
            break;
        case Directions::forward:
        case Directions::backward: WalkTheBand(scene().time().fixedDeltaTime); break;
        default: break;
    }
}

// Scales from the base values, so repeated calls do not compound. At level 6, a is 5: a base
// health of 100 gives 1.5 * 100 = 150, and a base attack of 5 gives 9.17, rounded up to 10.
void MateAggressiveScript::UpdateStatsForLevel(int playerLevel) {
    float a = static_cast<float>(playerLevel - 1);
    // Zero means no base has been recorded yet, so the current maximum becomes the base before it
    // is scaled.
    if (initHealth == 0) initHealth = maxHealth;
    maxHealth = static_cast<int>(std::ceil((a / 10.0f + 1.0f) * static_cast<float>(initHealth)));
    attackDamage = static_cast<int>(std::ceil((a / 6.0f + 1.0f) * static_cast<float>(initAttack)));
    // An adult's myLevel stays 1, so its pace never changes.
    movementSpeed = initMovementSpeed + static_cast<float>(myLevel - 1) / 100.0f;
    dead = false;
    if (gameObject().tag == "Puppy") {
        myLevel = playerLevel;
        myTransform = &gameObject();
        // A puppy is half size at level 1 and reaches full size at level 26, where 25 / 50 + 0.5 =
        // 1.
        float s = a / 50.0f + 0.5f;
        transform().localScale = {s, s, s};
    }
}

SmoothLookAt* MateAggressiveScript::lookAt() const { return gameObject().GetComponent<SmoothLookAt>(); }
