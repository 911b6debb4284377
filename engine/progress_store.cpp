/*
 * Backs the store interface with one in-memory map; lookups of an absent key never add it, while
 * writes insert or overwrite.
 */
#include "engine/progress_store.h"

namespace engine {

bool MemoryStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int MemoryStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemoryStore::SetInt(const std::string& key, int value) { values_[key] = value; }

void MemoryStore::DeleteAll() { values_.clear(); }

// Merges into what is held: keys missing from values keep their numbers, whereas ReplaceAll drops
// them.
void MemoryStore::SetInts(const std::map<std::string, int>& values) {
    for (const auto& [key, value] : values) values_[key] = value;
}

void MemoryStore::ReplaceAll(const std::map<std::string, int>& values) { values_ = values; }

std::map<std::string, int> MemoryStore::All() const { return values_; }

}  // namespace engine
