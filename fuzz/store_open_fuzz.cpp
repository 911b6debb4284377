// libFuzzer target: the bytes of a save file (and, after a separator, of the
// journal beside it). Opening must keep a damaged file aside or use a sound
// one; reading and writing the store afterwards must not fault.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sqlite_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("bearsim-store-fuzz-" + std::to_string(getpid()));
        fs::create_directories(d);
        return d;
    }();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove(entry.path(), ec);

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // "WAL!" splits the input into the file and its journal.
    const size_t split = bytes.find("WAL!");
    const fs::path path = dir / "progress.db";
    std::ofstream(path, std::ios::binary) << bytes.substr(0, split);
    if (split != std::string::npos) std::ofstream(path.string() + "-wal", std::ios::binary) << bytes.substr(split + 4);

    engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(path.string());
    if (opened.store) {
        opened.store->SetErrorSink([](const std::string&) {});
        (void)opened.store->All();
        opened.store->SetInts({{"curLevel", 2}, {"curExperience", 10}});
        opened.store->SetInt("curLevel", 3);
    }
    return 0;
}
