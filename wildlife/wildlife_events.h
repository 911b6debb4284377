#pragma once
// What the wildlife tells the layers above it. An animal raises these at the
// moment each step happens; the bear, the HUD, the experience and the family
// listen (see engine/events.h for the delivery order).

#include <string>

#include "engine/game_object.h"

// An animal's strike lands on the bear (`bear` is the object it fights).
struct AnimalStruckBear {
    engine::GameObject* animal;
    engine::GameObject* bear;
    int damage;
};

// An animal's health changed by something other than the bear's hit (poison).
struct AnimalHealthChanged {
    engine::GameObject* animal;
    std::string name;
    float healthShare;
};

// An animal has just died: its experience is the bear's to take.
struct AnimalKilled {
    engine::GameObject* animal;
    int experience;
};

// A carcass has fallen where an animal that struck the bear died; the bear's
// eat detector looks again.
struct CarcassFell {
    engine::GameObject* animal;
};

// An animal stopped fighting the bear (it gave up, or its carcass settled).
struct AnimalLeftFight {
    engine::GameObject* animal;
};
