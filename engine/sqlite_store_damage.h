#pragma once
// Telling a damaged save file from a healthy one where SQLite itself would
// not (a header it opens read-only or refuses as "unsupported", a journal
// whose damage it silently skips), and reading back what a damaged file still
// holds. Desktop only, beside the SQLite store.

#include <map>
#include <string>
#include <vector>

namespace engine {

// Why the first 100 bytes of a database file are not a header SQLite writes,
// or empty. A file shorter than the header is judged by what it holds.
std::string HeaderDamage(const std::string& bytes);

// Why the write-ahead journal at wal_path is damaged, or empty when it is
// missing, empty, or holds only frames SQLite wrote (stale frames of an
// earlier round after the valid ones are normal).
std::string WalDamage(const std::string& wal_path);

struct Salvage {
    // Every key that still reads as a whole number.
    std::map<std::string, int> values;
    // One line per value left behind, and why.
    std::vector<std::string> dropped;
};

// Reads what still reads from the database at path and its journal, working
// on a copy with the header mended, so the file itself stays as it was found.
Salvage SalvageValues(const std::string& path);

}  // namespace engine
