#include "family/mate_aggressive_script.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "family/family_state.h"
#include "player/hud_feedback.h"
#include "scenery/smooth_look_at.h"
#include "wildlife/enemy_aggressive_script.h"

namespace {

// The reaction tick: first after this long, then this often.
constexpr float kTickSeconds = 0.4f;
// Bands beyond the reach: within 3 more it bites, within 10 more it sizes
// the animal up, farther it closes in.
constexpr float kMediumBand = 3;
constexpr float kFarBand = 10;
// Four draws in five (at or below this) make the member act in a band.
constexpr float kActChance = 0.8f;
// A bite lands half a second into its clip; the member may act again a
// second after it starts, or a second into an advance.
constexpr float kHitCheckDelay = 0.5f;
constexpr float kAllowActionDelay = 1;
constexpr float kWalkFade = 0.2f;
constexpr float kIdleFadeAfterClip = 1;

}  // namespace

const engine::ClassInfo& MateAggressiveScript::StaticInfo() {
    using M = MateAggressiveScript;
    static const engine::ClassInfo info = engine::ClassBuilder<M>("MateAggressiveScript")
                                              .field("myAnimation", &M::myAnimation)
                                              .field("targetTransform", &M::targetTransform)
                                              .field("myTransform", &M::myTransform)
                                              .field("myRigidbody", &M::myRigidbody)
                                              .field("playerDistance", &M::playerDistance)
                                              .field("enemyMovementState", &M::enemyMovementState)
                                              .field("curFightState", &M::curFightState)
                                              .field("canDoAction", &M::canDoAction)
                                              .field("dead", &M::dead)
                                              .field("firstApproach", &M::firstApproach)
                                              .field("maxHealth", &M::maxHealth)
                                              .field("curHealth", &M::curHealth)
                                              .field("attackDistance", &M::attackDistance)
                                              .field("attackDamage", &M::attackDamage)
                                              .field("initAttack", &M::initAttack)
                                              .field("movementSpeed", &M::movementSpeed)
                                              .field("initMovementSpeed", &M::initMovementSpeed)
                                              .field("idleAnimationName", &M::idleAnimationName)
                                              .field("walkForwardAnimationName", &M::walkForwardAnimationName)
                                              .field("walkBackwardAnimationName", &M::walkBackwardAnimationName)
                                              .field("hitAnimationName", &M::hitAnimationName)
                                              .field("attackAnimationNames", &M::attackAnimationNames)
                                              .field("deathAnimationName", &M::deathAnimationName)
                                              .field("deathSound", &M::deathSound)
                                              .field("attackSound", &M::attackSound)
                                              .field("lockedOn", &M::lockedOn)
                                              .field("initHealth", &M::initHealth)
                                              .field("myLevel", &M::myLevel)
                                              .method("UpdateStatsForLevel", &M::UpdateStatsForLevel)
                                              .method("GetAttackPower", &M::GetAttackPower)
                                              .method("GetCurHealth", &M::GetCurHealth)
                                              .method("SetCurHealth", &M::SetCurHealth)
                                              .method("GetCurHealthPercentage", &M::GetCurHealthPercentage)
                                              .method("LoseTarget", &M::LoseTarget)
                                              .method("AllowAction", &M::AllowAction)
                                              .method("PauseAction", &M::PauseAction)
                                              .method("UpdateReactions", &M::UpdateReactions)
                                              .method("AttackHitCheck", &M::AttackHitCheck)
                                              .build();
    return info;
}

void MateAggressiveScript::Start() {
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    curHealth = initHealth = maxHealth;
}

void MateAggressiveScript::OnEnable() {
    myTransform = &gameObject();
    if (!myRigidbody) myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
    firstApproach = canDoAction = true;
    dead = false;
    curFightState = FightState::moving;
    curHealth = maxHealth;
    if (auto* hud = scene().parts().Find<HudFeedback>()) targetTransform = hud->curTarget.get();
    if (SmoothLookAt* look = lookAt()) {
        look->target = targetTransform;
        look->SetEnabled(true);
    }
    InvokeRepeating(&MateAggressiveScript::UpdateReactions, kTickSeconds, kTickSeconds);
}

// A bite already on its way still lands.
void MateAggressiveScript::OnDisable() { CancelInvoke(&MateAggressiveScript::UpdateReactions); }

void MateAggressiveScript::UpdateReactions() {
    engine::GameObject* target = targetTransform.get();
    if (dead || lockedOn || !target) return;
    float d = engine::Vec3::Distance(target->transform.position(), transform().position());
    float a = attackDistance;
    playerDistance = d > a + kFarBand      ? Distance::far
                     : d > a + kMediumBand ? Distance::medium
                     : d > a               ? Distance::close
                                           : Distance::tooclose;
    ReactToTarget();
}

void MateAggressiveScript::ReactToTarget() {
    engine::Random& random = scene().random();
    switch (playerDistance) {
        case Distance::tooclose:
            enemyMovementState = Directions::backward;
            curFightState = FightState::moving;
            break;
        case Distance::close:
            if (firstApproach) {
                // In reach for the first time: it bites at once.
                Attack();
                curFightState = FightState::punching;
                firstApproach = false;
                break;
            }
            enemyMovementState = Directions::still;
            if (random.Range(0.0f, 1.0f) > kActChance) {
                Advance();
            } else {
                engine::log::Info("throwing punch");
                if (canDoAction) {
                    Attack();
                    curFightState = FightState::punching;
                }
            }
            break;
        case Distance::medium:
            if (firstApproach) {
                enemyMovementState = Directions::forward;
                curFightState = FightState::moving;
                break;
            }
            PlayIdle();
            enemyMovementState = Directions::still;
            curFightState = FightState::still;
            if (random.Range(0.0f, 1.0f) <= kActChance) Advance();
            break;
        case Distance::far:
            enemyMovementState = Directions::forward;
            curFightState = FightState::moving;
            break;
    }
}

void MateAggressiveScript::Advance() {
    if (!canDoAction) return;
    canDoAction = false;
    enemyMovementState = Directions::forward;
    curFightState = FightState::moving;
    Invoke(&MateAggressiveScript::AllowAction, kAllowActionDelay);
}

void MateAggressiveScript::PlayIdle() {
    if (curFightState != FightState::still && !dead && myAnimation) myAnimation->CrossFade(idleAnimationName, kWalkFade);
}

void MateAggressiveScript::Attack() {
    if (myAnimation) myAnimation->Stop();
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(attackSound);
    if (myAnimation && !attackAnimationNames.empty()) {
        int pick = scene().random().Range(0, static_cast<int>(attackAnimationNames.size()));
        myAnimation->CrossFade(attackAnimationNames[static_cast<size_t>(pick)], kWalkFade);
    }
    Invoke(&MateAggressiveScript::AttackHitCheck, kHitCheckDelay);
    Invoke(&MateAggressiveScript::AllowAction, kAllowActionDelay);
    canDoAction = false;
    enemyMovementState = Directions::still;
}

void MateAggressiveScript::AttackHitCheck() {
    // No reach test: the bite lands wherever the animal is by now.
    engine::GameObject* target = targetTransform.get();
    if (!target) return;
    auto* animal = target->GetComponent<EnemyAggressiveScript>();
    if (!animal || !animal->Bitten(attackDamage, false, false)) return;
    if (auto* hud = scene().parts().Find<HudFeedback>())
        hud->UpdateTargetEnemy(target, animal->enemyName, animal->GetCurHealthPercentage());
    // The hit calls the family in again, as the bear's own hits do.
    if (auto* family = scene().parts().Find<FamilyState>()) family->PrideAttack();
}

void MateAggressiveScript::AllowAction() { canDoAction = true; }

void MateAggressiveScript::PauseAction() { canDoAction = false; }

void MateAggressiveScript::LoseTarget() {
    if (auto* hud = scene().parts().Find<HudFeedback>()) hud->LoseTarget();
}

float MateAggressiveScript::GetCurHealthPercentage() const {
    return maxHealth == 0 ? 0.0f : static_cast<float>(curHealth) / static_cast<float>(maxHealth);
}

void MateAggressiveScript::Update() {
    if (!myAnimation || myAnimation->isPlaying() || dead) return;
    canDoAction = true;
    myAnimation->CrossFade(idleAnimationName, kIdleFadeAfterClip);
}

void MateAggressiveScript::FixedUpdate() {
    if (dead) return;
    float step = scene().time().fixedDeltaTime;
    engine::Transform& t = transform();
    switch (enemyMovementState) {
        case Directions::still:
            if (myRigidbody && !myRigidbody->isKinematic) myRigidbody->velocity = {};
            break;
        case Directions::forward:
        case Directions::backward: {
            bool ahead = enemyMovementState == Directions::forward;
            if (myAnimation) myAnimation->CrossFade(ahead ? walkForwardAnimationName : walkBackwardAnimationName, kWalkFade);
            t.SetPosition(t.position() + t.forward() * ((ahead ? 1.0f : -1.0f) * movementSpeed * step));
            break;
        }
        default: break;
    }
}

void MateAggressiveScript::UpdateStatsForLevel(int playerLevel) {
    float a = static_cast<float>(playerLevel - 1);
    if (initHealth == 0) initHealth = maxHealth;
    maxHealth = static_cast<int>(std::ceil((a / 10.0f + 1.0f) * static_cast<float>(initHealth)));
    attackDamage = static_cast<int>(std::ceil((a / 6.0f + 1.0f) * static_cast<float>(initAttack)));
    // An adult's myLevel stays 1, so its pace never changes.
    movementSpeed = initMovementSpeed + static_cast<float>(myLevel - 1) / 100.0f;
    dead = false;
    if (gameObject().tag == "Puppy") {
        myLevel = playerLevel;
        myTransform = &gameObject();
        float s = a / 50.0f + 0.5f;
        transform().localScale = {s, s, s};
    }
}

SmoothLookAt* MateAggressiveScript::lookAt() const { return gameObject().GetComponent<SmoothLookAt>(); }
