#include "wildlife/enemy_evasive_behavior.h"

#include "engine/animation.h"
#include "engine/scene.h"
#include "wildlife/enemy_idle_behavior.h"

namespace {

// A startled animal bolts roughly the way it faced: up to this many degrees
// to either side.
constexpr float kMaxSwerveDegrees = 30;
// The run clip takes over this fast.
constexpr float kRunFadeSeconds = 0.5f;
// How long a flight lasts before the animal calms down and wanders again.
constexpr float kFleeSeconds = 10;

}  // namespace

const engine::ClassInfo& EnemyEvasiveBehavior::StaticInfo() {
    using B = EnemyEvasiveBehavior;
    static const engine::ClassInfo info = engine::ClassBuilder<B>("EnemyEvasiveBehavior")
                                              .field("myTransform", &B::myTransform)
                                              .field("myAnimation", &B::myAnimation)
                                              .field("runClipName", &B::runClipName)
                                              .field("moveSpeed", &B::moveSpeed)
                                              .method("ReturnToIdle", &B::ReturnToIdle)
                                              // Its own transform is cached when it is switched on.
                                              .referencesRequired({"myTransform"})
                                              .build();
    return info;
}

void EnemyEvasiveBehavior::OnEnable() {
    myTransform = &gameObject();
    myTransform->transform.Rotate({0, scene().random().Range(-kMaxSwerveDegrees, kMaxSwerveDegrees), 0});
    myAnimation->CrossFade(runClipName, kRunFadeSeconds);
    Invoke(&EnemyEvasiveBehavior::ReturnToIdle, kFleeSeconds);
}

void EnemyEvasiveBehavior::OnDisable() { CancelInvoke(&EnemyEvasiveBehavior::ReturnToIdle); }

void EnemyEvasiveBehavior::Update() {
    // It takes no account of the player: it just runs on.
    engine::Transform& t = myTransform->transform;
    t.SetPosition(t.position() + t.forward() * (moveSpeed * scene().time().deltaTime));
}

void EnemyEvasiveBehavior::ReturnToIdle() {
    if (auto* idle = gameObject().GetComponent<EnemyIdleBehavior>()) idle->SetEnabled(true);
    SetEnabled(false);
}
