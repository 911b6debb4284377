#pragma once
// How hits on animals show: the pool of floating hit numbers the animals
// borrow while they fight, and whether blood and poison effects play. One
// part of the game state, on the game manager's object.

#include <vector>

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/ui/widgets.h"

class HitDisplay : public engine::ComponentOf<HitDisplay> {
public:
    static const engine::ClassInfo& StaticInfo();

    std::vector<engine::FloatingText*> damageTexts;
    bool isBloodOn = false;

    void Awake() override;

    // A text with a follow target is lent out; the pool never grows.
    engine::FloatingText* GetFreeDamageText();
    bool IsBloodOn() const { return isBloodOn; }
};
