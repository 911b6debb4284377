#pragma once
// The loading screen's one job: ask for the game scene and wait until it has
// been loaded, when it takes this scene's place.

#include "engine/component.h"
#include "engine/reflection.h"
#include "engine/routine.h"

class AsynchLoadLevelHandler : public engine::ComponentOf<AsynchLoadLevelHandler> {
public:
    static const engine::ClassInfo& StaticInfo();

    // Build index of the scene to load.
    int levelToLoadIndex = 0;

    void Start() override;
    engine::Routine LoadLevel();
};
