/*
 * Starts a single coroutine as the component starts; the coroutine begins an asynchronous load of
 * the chosen scene and then checks once a frame until the load reports that it is done.
 */
#include "scenery/asynch_load_level_handler.h"

#include <memory>

#include "engine/scene.h"

const engine::ClassInfo& AsynchLoadLevelHandler::StaticInfo() {
    using A = AsynchLoadLevelHandler;
    static const engine::ClassInfo info = engine::ClassBuilder<A>("AsynchLoadLevelHandler")
                                              .field("levelToLoadIndex", &A::levelToLoadIndex)
                                              .method("LoadLevel", &A::LoadLevel)
                                              .build();
    return info;
}

void AsynchLoadLevelHandler::Start() { StartCoroutine(&AsynchLoadLevelHandler::LoadLevel); }

engine::Routine AsynchLoadLevelHandler::LoadLevel() {
    // Held in the coroutine's own frame, so the load's state can still be read after each
    // suspension.
    std::shared_ptr<const engine::SceneLoad> loading = scene().app().LoadSceneAsync(levelToLoadIndex);
    while (!loading->isDone) co_await engine::NextFrame();
}
