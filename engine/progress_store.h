#pragma once
// The saved-progress store: integer values under string keys. Every change of
// progress is written the moment it happens, so a backend must make each write
// durable on its own; nothing is flushed when the game quits.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace engine {

// Adds without wrapping: counts and experience stop at the int's limits.
inline int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}


class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // 0 when the key is absent.
    virtual int GetInt(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteAll() = 0;
    // Several keys that make one change (a level with its experience): written
    // all together or not at all, so a crash never leaves half of the change.
    virtual void SetInts(const std::map<std::string, int>& values) = 0;
    // Empties the store and writes values, as one change: a reset that keeps
    // some keys never leaves the store empty.
    virtual void ReplaceAll(const std::map<std::string, int>& values) = 0;
    // Every key and value, for the console and for tests.
    virtual std::map<std::string, int> All() const = 0;
};

// Keeps everything in memory; for unit tests and for a play that must not
// touch the disk.
class MemoryStore final : public ProgressStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    void DeleteAll() override;
    void SetInts(const std::map<std::string, int>& values) override;
    void ReplaceAll(const std::map<std::string, int>& values) override;
    std::map<std::string, int> All() const override;

private:
    std::map<std::string, int> values_;
};

// One more of a saved count ("DinosDefeated"), held at the int's limit.
inline void CountOneMore(ProgressStore& store, const std::string& key) {
    store.SetInt(key, SaturatingAdd(store.GetInt(key), 1));
}

}  // namespace engine
