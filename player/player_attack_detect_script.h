#pragma once
// One of the bear's detector volumes (or a family member's mouth). Its own
// tag says which detector it is; what it touches is sorted by the other
// object's tag and handed to the bear or the family member.

#include "engine/component.h"
#include "engine/reflection.h"

class PlayerController;
class PreyEater;

class PlayerAttackDetectScript : public engine::ComponentOf<PlayerAttackDetectScript> {
public:
    static const engine::ClassInfo& StaticInfo();

    PlayerController* playerScript = nullptr;
    PreyEater* mateScript = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
