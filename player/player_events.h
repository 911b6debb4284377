#pragma once
// What the bear tells the layers above it, raised at the moment each step
// happens (see engine/events.h for the delivery order).

#include "engine/game_object.h"

// The bear's bite, swipe or sting landed on an animal, now its target.
struct BearHitAnimal {
    engine::GameObject* animal;
};

// The bear gained experience; the family takes its share at once, before the
// bear's own level-up.
struct ExperienceGained {
    int amount;
};

// The bear has died; the play restarts a moment later.
struct BearDied {};

// The bear's body entered or left a trigger volume of the world (the den, the
// cave, a fossil); the bear itself handles water and the fall out of the world.
struct BearEnteredVolume {
    engine::GameObject* volume;
};
struct BearLeftVolume {
    engine::GameObject* volume;
};
