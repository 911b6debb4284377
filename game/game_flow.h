#pragma once
// How a play goes: its start-up from the saved progress, the per-frame check
// of the back key, the restart after the bear's death, and the start over
// after an erase of the progress. One part of the game state, on the game
// manager's object.

#include "engine/component.h"
#include "engine/rating_prompt.h"
#include "engine/reflection.h"
#include "game/game_part.h"

class GameFlow : public GamePart<GameFlow> {
public:
    static const engine::ClassInfo& StaticInfo();

    engine::GameObject* playerSpawnPoint = nullptr;
    engine::RatingPrompt* myQuilloHandler = nullptr;

    void Awake() override;

    // The start of a play, every step in its order.
    void StartUp();
    // Once a frame.
    void Step();
    void ResetGame();
    void ResetData();
};
