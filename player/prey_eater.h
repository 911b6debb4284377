#pragma once
// A family member's mouth, as the detector that feeds it sees it: the
// detector sorts what it touches, the member eats.

#include "engine/game_object.h"
#include "engine/reflection.h"

class PreyEater : public engine::ComponentInterface {
public:
    virtual void EatSnack(engine::GameObject* snack) = 0;
    virtual void EatFish(engine::GameObject* fish) = 0;
};
