#pragma once
// Marks a fossil pickup with the chest it opens.

#include "engine/component.h"
#include "engine/reflection.h"

class CollectableFossil : public engine::ComponentOf<CollectableFossil> {
public:
    static const engine::ClassInfo& StaticInfo();
    int index = 0;
};
