#pragma once
// The browser's save store: progress kept in the page's storage (localStorage
// in the browser), one item per key under the prefix "bearsim/", its value the
// integer written out in decimal. localStorage writes synchronously, so a value
// is handed to the browser before SetInt returns and is kept when the tab is
// closed or crashes right after.
//
// The store reads every item once when it opens and keeps a copy. An item
// whose value is not a whole number that fits an int is damaged: it is copied
// aside under "bearsim-damaged/" + key (never deleted unread), reported in
// the open result's message, and the store opens without it; every other key
// loads as usual.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/progress_store.h"

namespace engine {

// The page's key-value storage, as the store needs it. The browser build has
// one over localStorage (LocalStorageArea()); tests use a map.
class StorageArea {
public:
    virtual ~StorageArea() = default;
    // Every item whose name starts with prefix; nullopt when the storage
    // cannot be read at all.
    virtual std::optional<std::map<std::string, std::string>> ItemsWithPrefix(const std::string& prefix) const = 0;
    // Empty on success; otherwise why the storage refused (full, switched off).
    virtual std::string SetItem(const std::string& name, const std::string& value) = 0;
    virtual std::string RemoveItem(const std::string& name) = 0;
};

class WebStore final : public ProgressStore {
public:
    static constexpr const char* kPrefix = "bearsim/";
    static constexpr const char* kDamagedPrefix = "bearsim-damaged/";
    // A change of several keys is written here first, as one item, then
    // applied key by key and removed; a page that closed in between finds it
    // at the next open and finishes it, so such a change is never half made.
    static constexpr const char* kChangeItem = "bearsim-change";

    struct OpenResult {
        // Null when the storage cannot be read at all.
        std::unique_ptr<WebStore> store;
        // Empty when all went well; otherwise sentences for the log: which
        // values were damaged and where they were kept, or why there is no store.
        std::string message;
    };
    using ErrorSink = std::function<void(const std::string&)>;

    static OpenResult Open(StorageArea& area);

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key) const override;
    // A write the storage refuses leaves the old value in place and is
    // reported through the error sink.
    void SetInt(const std::string& key, int value) override;
    void DeleteAll() override;
    void SetInts(const std::map<std::string, int>& values) override;
    void ReplaceAll(const std::map<std::string, int>& values) override;
    std::map<std::string, int> All() const override;

    // Where failed writes are reported; an empty sink sends them to the log.
    void SetErrorSink(ErrorSink sink);

private:
    explicit WebStore(StorageArea& area) : area_(area) {}
    void ReportError(const std::string& line) const;
    // Writes the change's item, applies it and removes the item; false, with
    // nothing changed, when the storage refuses the item.
    bool Change(bool replace, const std::map<std::string, int>& values);
    void Apply(bool replace, const std::map<std::string, int>& values);

    StorageArea& area_;
    // Mirrors the storage: changed only after the storage took the write.
    std::map<std::string, int> values_;
    ErrorSink error_sink_;
};

// The stored text of a value as a whole decimal int, or nothing when it is
// anything else (empty, a fraction, out of range, trailing characters).
std::optional<int> ParseStoredInt(const std::string& text);

#if defined(__EMSCRIPTEN__)
// The page's localStorage, for the lifetime of the program.
StorageArea& LocalStorageArea();
#endif

}  // namespace engine
