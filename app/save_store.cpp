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
    engine::log::Error("Playing on without a save: progress made now is not saved.");
    result.store = std::make_unique<engine::MemoryStore>();
    return result;
}

}  // namespace app
