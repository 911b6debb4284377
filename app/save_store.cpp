#include "app/save_store.h"

#include "engine/log.h"
#include "engine/sqlite_store.h"

namespace app {

SaveStore OpenSaveStore(const std::string& path) {
    const std::string where = path.empty() ? engine::DefaultSavePath() : path;
    engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(where);
    SaveStore result;
    result.keptAside = opened.kept_aside;
    if (opened.store) {
        // A damaged file was kept aside and a fresh save started: worth saying,
        // but the game goes on saving as usual.
        if (!opened.message.empty()) engine::log::Warning(opened.message);
        opened.store->SetErrorSink([](const std::string& line) { engine::log::Error(line); });
        result.store = std::move(opened.store);
        result.saved = true;
        return result;
    }
    engine::log::Error(opened.message.empty() ? "Could not open saved progress." : opened.message);
    // A save that reads but cannot be written (a read-only file or folder)
    // still holds the player's progress: the game plays on from it.
    auto memory = std::make_unique<engine::MemoryStore>();
    memory->SetInts(opened.values);
    engine::log::Error(opened.values.empty()
                           ? "Playing on without a save: progress made now is not saved."
                           : "Playing on from the saved progress it holds, but progress made now is not saved.");
    result.store = std::move(memory);
    return result;
}

}  // namespace app
