#pragma once
// Which behaviour takes over from wandering when the player intrudes on an
// animal, by its temperament; also turns the animal back at the edge of its
// area and sends fighters home when their spawner winds down.

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/reflection.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine
class EnemyIdleBehavior;
class EnemyAggressiveScript;
class EnemyEvasiveBehavior;

enum class BehaveType { Aggressive = 0, Neutral = 1, Evasive = 2 };
// Which pools an animal returns to: fish to the snack pools, the others to
// the enemy pools.
enum class EnemyType { fish = 0, fighter = 1, spider = 2 };

class EnemyBehaviorController : public engine::ComponentOf<EnemyBehaviorController> {
public:
    static const engine::ClassInfo& StaticInfo();

    BehaveType myBehavior = BehaveType::Aggressive;
    float chanceToReact = 0.8f;
    EnemyIdleBehavior* myIdleBehavior = nullptr;
    EnemyAggressiveScript* myAgressiveBehavior = nullptr;
    EnemyEvasiveBehavior* myEvasiveBehavior = nullptr;
    engine::AudioClip* aggrivatedSound = nullptr;
    int enemyIndex = 0;
    bool isBarnAnimal = false;
    EnemyType myEnemyType = EnemyType::fish;

    void React();
    void PerimeterBreach(engine::Collider& colObj);
    void ReturnToBase(engine::GameObject* lookTarget);
    void PlayAgitatedSound();

private:
    // Wandering hands over to `behaviour` (fighting or fleeing).
    void TakeOverFromWandering(engine::Component* behaviour);
    engine::AudioSource* audioSource() const;
};
