// Commands on the saved-progress store. The running game does not read the
// store again until it restarts, just as on the phone.

#include <climits>
#include <string>

#include "app/commands.h"

namespace app {
namespace {

using engine::Json;

Json Store(CommandContext& c, const ConsoleLine&) { return {{"value", c.session.store().All()}}; }

Json StoreSet(CommandContext& c, const ConsoleLine& line) {
    const std::string& key = line.words[1];
    std::optional<long long> value = ParseInteger(line.words[2]);
    if (!value || *value < INT_MIN || *value > INT_MAX) return Error("'" + line.words[2] + "' is not a 32-bit integer");
    engine::ProgressStore& store = c.session.store();
    store.SetInt(key, static_cast<int>(*value));
    // A failed write keeps the old value and says why in the log.
    if (!store.HasKey(key) || store.GetInt(key) != *value) return Error("could not save " + key + " (see the log)");
    return Ok();
}

Json StoreClear(CommandContext& c, const ConsoleLine&) {
    engine::ProgressStore& store = c.session.store();
    store.DeleteAll();
    if (!store.All().empty()) return Error("could not empty the store (see the log)");
    return Ok();
}

}  // namespace

std::vector<Command> StoreCommands() {
    return {
        {"store", "", 0, 0, Store},
        {"store-set", "KEY INT", 2, 2, StoreSet},
        {"store-clear", "", 0, 0, StoreClear},
    };
}

}  // namespace app
