#include "wildlife/enemy_aggressive_script.h"

#include <cmath>

#include "engine/animation.h"
#include "engine/audio.h"
#include "engine/collider.h"
#include "engine/effects.h"
#include "engine/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "scenery/smooth_look_at.h"
#include "wildlife/enemy_behavior_controller.h"
#include "wildlife/hit_display.h"
#include "wildlife/wildlife_events.h"
#include "wildlife/wildlife_pools.h"
#include "wildlife/enemy_idle_behavior.h"

namespace {

// How long each hit number stays up, and its colours.
constexpr float kDamageTextSeconds = 0.5f;
constexpr engine::Color kCriticalColor{1, 0.92f, 0.016f, 1};
constexpr engine::Color kNormalColor{1, 1, 1, 1};
// Animals tagged "Fish" move on a fixed water level.
constexpr float kFishWaterLevel = -2;
// Reactions tick this often, from half a second after the switch-on.
constexpr float kTickSeconds = 0.5f;
// Farther than this beyond its reach an animal gives up at once; in the far
// band it gives up after this long.
constexpr float kGiveUpBand = 25;
constexpr float kGiveUpSeconds = 5;
// In reach: seven ticks in ten strike, two feint, one stands.
constexpr float kStrikeBelow = 0.7f;
constexpr float kFeintBelow = 0.9f;

}  // namespace

const engine::ClassInfo& EnemyAggressiveScript::StaticInfo() {
    using E = EnemyAggressiveScript;
    static const engine::ClassInfo info =
        engine::ClassBuilder<E>("EnemyAggressiveScript", &BandFighter::StaticInfo())
            .field("playerTransform", &E::playerTransform)
            .field("enemyName", &E::enemyName)
            .field("myExperience", &E::myExperience)
            .field("curAttackDamage", &E::curAttackDamage)
            .field("initExperience", &E::initExperience)
            .field("myDamageTextPosition", &E::myDamageTextPosition)
            .field("myDamageText", &E::myDamageText)
            .field("myDamageTextFollowScript", &E::myDamageTextFollowScript)
            .field("myStunnedParticleEffect", &E::myStunnedParticleEffect)
            .field("poisonParticleEffect", &E::poisonParticleEffect)
            .field("bitParticleEffect", &E::bitParticleEffect)
            .field("deathParticleEffect", &E::deathParticleEffect)
            .field("stunned", &E::stunned)
            .field("isPoisoned", &E::isPoisoned)
            .method("StunEnemy", &E::StunEnemy)
            .method("UpdateStatsForLevel", &E::UpdateStatsForLevel)
            .method("ReturnToIdle", &E::ReturnToIdle)
            .method("UpdateReactions", &E::UpdateReactions)
            .method("UnstunEnemy", &E::UnstunEnemy)
            .method("DamagedByPoison", &E::DamagedByPoison)
            .method("LoseTarget", &E::LoseTarget)
            .method("Dissappear", &E::Dissappear)
            .method("ReturnToPool", &E::ReturnToPool)
            .method("StopPoison", &E::StopPoison)
            .build();
    return info;
}

SmoothLookAt* EnemyAggressiveScript::lookAt() const { return gameObject().GetComponent<SmoothLookAt>(); }

engine::AudioSource* EnemyAggressiveScript::audioSource() const {
    return gameObject().GetComponent<engine::AudioSource>();
}

namespace {

void PlayEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Play();
}

void StopEffect(engine::ParticleEffect* effect) {
    if (effect) effect->Stop();
}



}  // namespace

// ---- becoming live, level scaling ----

void EnemyAggressiveScript::Awake() { FirstActivation(); }

void EnemyAggressiveScript::FirstActivation() {
    if (myTransform) return;
    curHealth = initHealth = maxHealth;
    initExperience = myExperience;
    myTransform = &gameObject();
    myRigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

void EnemyAggressiveScript::UpdateStatsForLevel(int playerLevel) {
    // The pool scales an animal before it first wakes, so the first
    // activation is done here; otherwise the first group handed out at a
    // high level would come at level-1 strength.
    FirstActivation();
    float x = static_cast<float>(playerLevel - 1);
    maxHealth = static_cast<int>(std::ceil((1 + 0.25f * x) * static_cast<float>(initHealth)));
    curAttackDamage = static_cast<int>(std::ceil((1 + x / 10) * static_cast<float>(attackDamage)));
    myExperience = static_cast<int>(std::ceil((1 + x / 100) * static_cast<float>(initExperience)));
    dead = false;
    if (engine::AudioSource* source = audioSource()) source->Play();
}

// ---- switching on and off ----

void EnemyAggressiveScript::OnEnable() {
    FirstActivation();
    isPoisoned = stunned = false;
    firstApproach = canDoAction = true;
    dead = false;
    curFightState = FightState::moving;
    curHealth = maxHealth;
    if (auto* pools = scene().parts().Find<WildlifePools>(); pools && pools->bear) playerTransform = pools->bear.get();
    if (SmoothLookAt* look = lookAt()) {
        look->target = playerTransform;
        look->SetEnabled(true);
    }
    InvokeRepeating(&EnemyAggressiveScript::UpdateReactions, kTickSeconds, kTickSeconds);
}

void EnemyAggressiveScript::OnDisable() {
    ReleaseDamageText();
    StopEffect(poisonParticleEffect);
    CancelInvoke(&EnemyAggressiveScript::UpdateReactions);
}

// ---- the reaction tick ----

void EnemyAggressiveScript::UpdateReactions() {
    if (dead || lockedOn || stunned || !playerTransform) return;
    float d = engine::Vec3::Distance(playerTransform->transform.position(), transform().position());
    if (d > attackDistance + kGiveUpBand) {
        ReturnToIdle();
    } else if (Distance band = BandAt(d); band == Distance::far) {
        // The give-up timer starts when the animal first falls back this far.
        if (playerDistance != Distance::far) {
            CancelInvoke(&EnemyAggressiveScript::ReturnToIdle);
            Invoke(&EnemyAggressiveScript::ReturnToIdle, kGiveUpSeconds);
        }
        playerDistance = band;
    } else {
        CancelInvoke(&EnemyAggressiveScript::ReturnToIdle);
        playerDistance = band;
    }
    ReactToBand();
}

void EnemyAggressiveScript::ReactInReach(engine::Random& random) {
    // Mostly it strikes; now and then it feints forward or back, or stands.
    if (float r = random.Range(0.0f, 1.0f); r <= kStrikeBelow) {
        if (canDoAction) {
            Attack();
            curFightState = FightState::punching;
        }
    } else if (r <= kFeintBelow) {
        if (canDoAction)
            MoveForASecond(random.Range(0.0f, 1.0f) > 0.5f ? Directions::backward : Directions::forward);
    } else if (canDoAction) {
        PlayIdle();
        curFightState = FightState::still;
    }
}

void EnemyAggressiveScript::LandAttack() {
    if (!playerTransform) return;
    hasStruckBear_ = true;
    scene().events().Raise(AnimalStruckBear{&gameObject(), playerTransform.get(), curAttackDamage});
}

// ---- every frame and every physics step ----

void EnemyAggressiveScript::Update() {
    if (!stunned) FreeAfterEndedClip();
}

void EnemyAggressiveScript::FixedUpdate() {
    if (dead || stunned) return;
    switch (enemyMovementState) {
        case Directions::still:
            if (myRigidbody) myRigidbody->velocity = {0, myRigidbody->velocity.y, 0};
            break;
        case Directions::forward:
        case Directions::backward: WalkTheBand(scene().time().fixedDeltaTime); break;
        case Directions::left:
        case Directions::right: break;
    }
    if (gameObject().tag == "Fish") {
        engine::Transform& t = transform();
        engine::Vec3 p = t.position();
        t.SetPosition({p.x, kFishWaterLevel, p.z});
    }
}

// ---- being hit ----

bool EnemyAggressiveScript::Bitten(int dmgTaken, bool didPoison, bool isInstaKill) {
    if (dead) return false;
    CancelInvoke(&EnemyAggressiveScript::ReturnToIdle);
    if (!enabled()) {
        // A wandering animal that is bitten fights back at once (with its
        // health refilled by the switch-on before the damage lands).
        if (auto* idle = gameObject().GetComponent<EnemyIdleBehavior>()) {
            idle->SetEnabled(false);
            idle->swimSpeed = Speed::still;
            idle->CancelInvoke();
        }
        if (auto* controller = gameObject().GetComponent<EnemyBehaviorController>()) controller->PlayAgitatedSound();
        SetEnabled(true);
    }
    if (!myDamageText) BorrowDamageText();

    bool critical = false;
    int damage = dmgTaken;
    int c = scene().random().Range(0, 10);
    if (isInstaKill) {
        damage = curHealth;
        critical = true;
    } else if (c == 0) {
        damage = dmgTaken * 2;
        critical = true;
    }
    ShowDamage(damage, critical);
    curHealth -= damage;
    if (BloodOn()) PlayEffect(bitParticleEffect);
    if (curHealth <= 0) {
        Killed();
    } else {
        if (myAnimation) {
            myAnimation->Stop();
            myAnimation->Play(hitAnimationName);
        }
        if (didPoison) GetPoisoned();
    }
    return true;
}

void EnemyAggressiveScript::GetPoisoned() {
    // Poison does not stack.
    if (isPoisoned) return;
    isPoisoned = true;
    if (BloodOn()) PlayEffect(poisonParticleEffect);
    InvokeRepeating(&EnemyAggressiveScript::DamagedByPoison, 0.3f, 0.3f);
}

void EnemyAggressiveScript::DamagedByPoison() {
    if (!myDamageText) BorrowDamageText();
    // The animal's own level factor: 1 at low levels, more as it scales up.
    int damage = attackDamage != 0 ? curAttackDamage / attackDamage : 0;
    ShowDamage(damage, false);
    curHealth -= damage;
    scene().events().Raise(AnimalHealthChanged{&gameObject(), enemyName, GetCurHealthPercentage()});
    if (curHealth <= 0) Killed();
}

void EnemyAggressiveScript::StopPoison() {
    StopEffect(poisonParticleEffect);
    isPoisoned = false;
    CancelInvoke(&EnemyAggressiveScript::DamagedByPoison);
}

void EnemyAggressiveScript::StunEnemy() {
    if (dead) return;
    canDoAction = false;
    stunned = true;
    curFightState = FightState::still;
    if (myRigidbody) myRigidbody->velocity = {0, 0, 0};
    PlayEffect(myStunnedParticleEffect);
    if (myAnimation) myAnimation->Stop();
    // A second stun while stunned adds a second unstun.
    Invoke(&EnemyAggressiveScript::UnstunEnemy, 1.0f);
}

void EnemyAggressiveScript::UnstunEnemy() {
    canDoAction = true;
    stunned = false;
}

bool EnemyAggressiveScript::BloodOn() const {
    auto* hits = scene().parts().Find<HitDisplay>();
    return hits && hits->IsBloodOn();
}

// ---- the kill and the carcass ----

void EnemyAggressiveScript::Killed() {
    if (engine::AudioSource* source = audioSource()) {
        source->Stop();
        source->PlayOneShot(deathSound);
    }
    if (BloodOn()) PlayEffect(deathParticleEffect);

    enemyMovementState = Directions::still;
    curFightState = FightState::beaten;
    if (myRigidbody) myRigidbody->velocity = {0, 0, 0};
    if (SmoothLookAt* look = lookAt()) look->SetEnabled(false);

    CancelInvoke(&EnemyAggressiveScript::UpdateReactions);
    CancelInvoke(&EnemyAggressiveScript::UnstunEnemy);
    CancelInvoke(&EnemyAggressiveScript::AttackHitCheck);
    // A give-up still pending would wake the carcass to wander and cancel
    // its return to the pool.
    CancelInvoke(&EnemyAggressiveScript::ReturnToIdle);

    canDoAction = false;
    dead = true;
    stunned = false;
    StopPoison();

    scene().events().Raise(AnimalKilled{&gameObject(), myExperience});
    Invoke(&EnemyAggressiveScript::LoseTarget, 1.0f);
    if (myAnimation) myAnimation->Play(deathAnimationName);
    Invoke(&EnemyAggressiveScript::Dissappear, 20.0f);
    ReleaseDamageText();
    if (hasStruckBear_) scene().events().Raise(CarcassFell{&gameObject()});
}

void EnemyAggressiveScript::LoseTarget() { scene().events().Raise(AnimalLeftFight{&gameObject()}); }

void EnemyAggressiveScript::Dissappear() {
    // The ground holds up a live body; the carcass stops being one so that it
    // can sink. Parking switches it back on.
    if (myRigidbody) myRigidbody->SetEnabled(false);
    scene().tweens().MoveBy(&gameObject(), {0, -2, 0}, 2.0f);
    Invoke(&EnemyAggressiveScript::ReturnToPool, 3.0f);
}

void EnemyAggressiveScript::ReturnToPool() {
    if (auto* pools = scene().parts().Find<WildlifePools>()) pools->ReturnDinosaur(&gameObject());
}

// ---- giving up ----

void EnemyAggressiveScript::ReturnToIdle() {
    lockedOn = false;
    CancelInvoke();
    scene().events().Raise(AnimalLeftFight{&gameObject()});
    firstApproach = true;
    if (auto* idle = gameObject().GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(true);
    SetEnabled(false);
    if (SmoothLookAt* look = lookAt()) look->SetEnabled(false);
}

void EnemyAggressiveScript::ReturnToBase(engine::GameObject* lookTarget) {
    // A carcass stays where it fell until it sinks or is eaten.
    if (dead) return;
    lockedOn = true;
    playerDistance = Distance::far;
    if (SmoothLookAt* look = lookAt()) look->target = lookTarget;
    CancelInvoke(&EnemyAggressiveScript::ReturnToIdle);
    Invoke(&EnemyAggressiveScript::ReturnToIdle, 4.0f);
}

// ---- hit numbers ----

void EnemyAggressiveScript::BorrowDamageText() {
    auto* hits = scene().parts().Find<HitDisplay>();
    engine::FloatingText* text = hits ? hits->GetFreeDamageText() : nullptr;
    if (!text) return;
    myDamageText = myDamageTextFollowScript = text;
    // A text that follows nothing counts as free, so it follows the animal
    // itself when the template names no anchor.
    text->followTarget = myDamageTextPosition ? myDamageTextPosition : &gameObject();
    text->SetEnabled(true);
}

void EnemyAggressiveScript::ReleaseDamageText() {
    if (!myDamageText) return;
    // The last number finishes rising where it was shown.
    if (myDamageText->followTarget) myDamageText->transform().SetPosition(myDamageText->followTarget->transform.position());
    myDamageText->followTarget = nullptr;
    myDamageText = myDamageTextFollowScript = nullptr;
}

void EnemyAggressiveScript::ShowDamage(int amount, bool critical) {
    if (myDamageText) myDamageText->Show(std::to_string(amount), critical ? kCriticalColor : kNormalColor, kDamageTextSeconds);
}
