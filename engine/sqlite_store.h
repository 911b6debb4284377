#pragma once
// The desktop save store: progress kept in one SQLite file. Desktop only; the
// browser build never sees this header, so SQLite's own header stays in the
// .cpp and only opaque handles are named here.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/progress_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public ProgressStore {
public:
    struct OpenResult {
        // Null when no store could be opened or created at the path.
        std::unique_ptr<SqliteStore> store;
        // Empty when all went well; otherwise a sentence for the player or the
        // log: why the store is missing, or that an unreadable file was kept aside.
        std::string message;
        // Where an unreadable file was moved to; empty when nothing was moved.
        std::string kept_aside;
        // When no store could be opened: what could still be read from the
        // file, so that the game can play on from it without saving.
        std::map<std::string, int> values;
    };

    using ErrorSink = std::function<void(const std::string&)>;

    // Opens the store at path, creating the file and its parent directories if
    // missing. The whole file is checked and written to once before it is
    // used. A damaged file (or a damaged journal beside it) is moved aside
    // (never deleted), every value that still reads is carried into a fresh
    // store, and the message says so.
    static OpenResult Open(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key) const override;
    // A write that waits in vain for another program's lock leaves the old
    // value in place and is reported through the error sink. Any other failed
    // write means the file went bad: it is reported once, kept aside as it
    // was, and saving goes on in a fresh file holding every value (or, when no
    // fresh file can be had, in memory only, said in the same report).
    void SetInt(const std::string& key, int value) override;
    void DeleteAll() override;
    void SetInts(const std::map<std::string, int>& values) override;
    void ReplaceAll(const std::map<std::string, int>& values) override;
    std::map<std::string, int> All() const override;

    // Where failed writes are reported; an empty sink restores standard error.
    void SetErrorSink(ErrorSink sink);

    const std::string& path() const { return path_; }
    // False once the file went bad and no fresh one could be started.
    bool saving() const { return db_ != nullptr; }

private:
    SqliteStore(std::string path, sqlite3* db);
    void ReportError(const std::string& what) const;
    // Writes next (the whole table when replace) in one transaction; false and
    // reported when it did not reach the disk.
    bool Commit(const std::map<std::string, int>& next, bool replace, const std::string& what);
    // The file failed a write: moves it aside and carries next into a fresh one.
    void ReplaceDamagedFile(const std::map<std::string, int>& next, const std::string& why);
    void CloseDb();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_all_ = nullptr;
    // Mirrors the table exactly: changed only after the disk write succeeded.
    std::map<std::string, int> values_;
    ErrorSink error_sink_;
};

// $XDG_DATA_HOME/bearsim/progress.db, else $HOME/.local/share/bearsim/progress.db;
// empty when neither variable holds an absolute path.
std::string DefaultSavePath();

}  // namespace engine
