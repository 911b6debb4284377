#pragma once
// Opens the player's save for a play: the SQLite file when it can be had,
// otherwise a memory store, so the game still runs (without saving).

#include <memory>
#include <string>

#include "engine/progress_store.h"

namespace app {

struct SaveStore {
    std::unique_ptr<engine::ProgressStore> store;
    // False when progress lives only in memory and is lost when the game ends.
    bool saved = false;
    // Where a damaged save was moved to; empty when nothing was moved.
    std::string keptAside;
};

// Opens the save file at path, or the default location when path is empty.
// Every problem is written to the log: a damaged file kept aside, a file that
// cannot be opened, a failed write later on.
SaveStore OpenSaveStore(const std::string& path);

}  // namespace app
