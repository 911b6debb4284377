#include "engine/sqlite_store.h"
#include "engine/sqlite_store_damage.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Only one game process should ever hold the file. The timeout rides out a
// second copy of the game or a backup tool holding a lock for a moment; it is
// short because a write waits inside a frame.
constexpr int kBusyTimeoutMs = 500;

// SQLite's own companions of a database file. They travel with the file when it
// is moved aside: a stale WAL left next to the fresh store would be replayed
// into it, and keeping the names paired lets sqlite3 open the kept copy whole.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// ReadOnly: the file reads but cannot be written where it is.
enum class Outcome { Ok, Damaged, Failed, ReadOnly };

// Where a fresh save is built before it takes a damaged file's place, so that
// a crash in between leaves either the old file or the whole new one.
constexpr const char* kFreshSuffix = ".fresh";

// A connection being opened; closes itself unless handed over to a store.
struct Attempt {
    Outcome outcome = Outcome::Failed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* delete_all = nullptr;
    std::map<std::string, int> values;

    Attempt() = default;
    Attempt(const Attempt&) = delete;
    Attempt& operator=(const Attempt&) = delete;
    ~Attempt() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(delete_all);
        sqlite3_close(db);
    }

    // Damage is decided by what SQLite found in the file; anything else (a
    // lock, an I/O error, a missing permission) is no reason to move a save.
    void Fail(int rc, const std::string& doing) {
        const int primary = rc & 0xff;
        outcome = (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Outcome::Damaged
                                                                          : Outcome::Failed;
        reason = doing + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    void Damaged(std::string why) {
        outcome = Outcome::Damaged;
        reason = std::move(why);
    }
};

// A statement used once while opening.
class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int Prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool EqualsNoCase(const std::string& a, const char* b) { return sqlite3_stricmp(a.c_str(), b) == 0; }

// The full check, not the quick one: only the full one compares each index
// with its table, and a damaged key index is what makes later writes fail.
bool IntegrityCheck(Attempt& a) {
    Statement check;
    int rc = check.Prepare(a.db, "PRAGMA integrity_check");
    if (rc != SQLITE_OK) {
        a.Fail(rc, "reading the file");
        return false;
    }
    std::string first;
    int rows = 0;
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        if (rows++ == 0) first = check.Text(0);
    }
    if (rc != SQLITE_DONE) {
        a.Fail(rc, "checking the file");
        return false;
    }
    if (rows != 1 || first != "ok") {
        a.Damaged("integrity check failed: " + first);
        return false;
    }
    return true;
}

// True when the file holds the progress table in its expected shape, or is an
// empty database the table can be added to. Any other database is somebody
// else's file and is never written into.
bool SchemaFits(Attempt& a, bool& table_exists) {
    table_exists = false;
    Statement objects;
    int rc = objects.Prepare(a.db, "SELECT type, name, tbl_name FROM sqlite_master");
    if (rc != SQLITE_OK) {
        a.Fail(rc, "reading the schema");
        return false;
    }
    bool foreign = false;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = objects.Text(0);
        if (objects.Text(1) == "progress") {
            if (type != "table") {
                a.Damaged("something other than a table is named 'progress' (" + type + ")");
                return false;
            }
            table_exists = true;
        } else if (objects.Text(2) != "progress") {
            foreign = true;
        }
    }
    if (rc != SQLITE_DONE) {
        a.Fail(rc, "reading the schema");
        return false;
    }
    if (!table_exists) {
        if (foreign) a.Damaged("the database holds other tables but no progress");
        return !foreign;
    }

    Statement columns;
    rc = columns.Prepare(a.db, "PRAGMA table_info(progress)");
    if (rc != SQLITE_OK) {
        a.Fail(rc, "reading the table layout");
        return false;
    }
    int count = 0;
    bool fits = true;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        // Rows are (cid, name, type, notnull, dflt_value, pk).
        const std::string name = columns.Text(1);
        const std::string type = columns.Text(2);
        const int pk = sqlite3_column_int(columns.get(), 5);
        if (count == 0) {
            fits = fits && name == "key" && EqualsNoCase(type, "TEXT") && pk == 1;
        } else if (count == 1) {
            fits = fits && name == "value" && EqualsNoCase(type, "INTEGER") && pk == 0;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        a.Fail(rc, "reading the table layout");
        return false;
    }
    if (!fits || count != 2) {
        a.Damaged("the progress table has an unexpected layout");
        return false;
    }
    return true;
}

bool LoadValues(Attempt& a) {
    Statement rows;
    int rc = rows.Prepare(a.db, "SELECT key, value FROM progress");
    if (rc != SQLITE_OK) {
        a.Fail(rc, "reading progress");
        return false;
    }
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        // The game only ever writes text keys and int values; anything else means
        // the file was changed behind its back and cannot be trusted.
        const sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT ||
            sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER || value < INT_MIN ||
            value > INT_MAX) {
            a.Damaged("a saved value is not a whole number");
            return false;
        }
        a.values[rows.Text(0)] = static_cast<int>(value);
    }
    if (rc != SQLITE_DONE) {
        a.Fail(rc, "reading progress");
        return false;
    }
    return true;
}

bool Exec(Attempt& a, const char* sql, const char* doing) {
    const int rc = sqlite3_exec(a.db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) a.Fail(rc, doing);
    return rc == SQLITE_OK;
}

std::string ReadHead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(100, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    return head;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A write refused as read-only: where the file and its folder may be
// written, the file itself is at fault (its header says so), which is damage;
// otherwise the place is read-only and the file is fine.
void RefusedWrite(Attempt& a) {
    const char* file = sqlite3_db_filename(a.db, "main");
    const std::string path = file ? file : "";
    const std::string parent = fs::path(path).parent_path().string();
    const bool writable = !path.empty() && access(path.c_str(), W_OK) == 0 &&
                          access(parent.empty() ? "." : parent.c_str(), W_OK) == 0;
    a.outcome = writable ? Outcome::Damaged : Outcome::ReadOnly;
}

// Writes every value back in one transaction: proves that the pages the game
// will write (the table and its key index) take a write, before play relies
// on them.
bool TrialWrite(Attempt& a) {
    if (!Exec(a, "BEGIN IMMEDIATE", "writing to the file")) return false;
    int rc = SQLITE_DONE;
    for (const auto& [key, value] : a.values) {
        rc = sqlite3_bind_text64(a.upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(a.upsert, 2, value);
        if (rc == SQLITE_OK) rc = sqlite3_step(a.upsert);
        sqlite3_reset(a.upsert);
        sqlite3_clear_bindings(a.upsert);
        if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE) rc = sqlite3_exec(a.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        a.Fail(rc, "writing to the file");
        Exec(a.db, "ROLLBACK");
        if ((rc & 0xff) == SQLITE_READONLY) RefusedWrite(a);
        return false;
    }
    return true;
}

// Opens the file and proves it is a store before anything is written to it, so
// that a file found damaged is moved aside exactly as it was found.
void TryOpen(const std::string& path, Attempt& a) {
    if (std::string why = HeaderDamage(ReadHead(path)); !why.empty()) {
        a.Damaged(why);
        return;
    }
    if (std::string why = WalDamage(path + "-wal"); !why.empty()) {
        a.Damaged(why);
        return;
    }
    const int rc = sqlite3_open_v2(path.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                   nullptr);
    if (rc != SQLITE_OK) {
        a.Fail(rc, "opening the file");
        return;
    }
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    // Closing normally checkpoints and then deletes the WAL. While the file is
    // still on trial, its WAL may hold the newest progress, so it must survive.
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite quietly opens a write-protected file read-only; every write would
    // then fail during play, so its values are read and the caller told.
    const bool read_only = sqlite3_db_readonly(a.db, "main") == 1;

    bool table_exists = false;
    if (!IntegrityCheck(a) || !SchemaFits(a, table_exists) || (table_exists && !LoadValues(a))) return;
    if (read_only) {
        a.outcome = Outcome::ReadOnly;
        a.reason = "the file is read-only";
        return;
    }

    // WAL with synchronous=FULL: each commit appends to the WAL and syncs that
    // one file, where a rollback journal needs several syncs (journal, database,
    // directory) per commit; counters are written during play, so the cheaper
    // commit matters. FULL (rather than NORMAL) makes every commit survive power
    // loss as well as a killed process. If WAL is refused (no shared memory, as
    // on some network file systems) SQLite stays on its rollback journal, which
    // with FULL is just as durable, only slower.
    if (!Exec(a, "PRAGMA journal_mode=WAL", "choosing the journal mode") ||
        !Exec(a, "PRAGMA synchronous=FULL", "choosing the sync mode") ||
        !Exec(a,
              "CREATE TABLE IF NOT EXISTS progress ("
              "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
              "creating the progress table")) {
        if ((sqlite3_extended_errcode(a.db) & 0xff) == SQLITE_READONLY) RefusedWrite(a);
        return;
    }
    int prc = sqlite3_prepare_v2(a.db,
                                 "INSERT INTO progress (key, value) VALUES (?1, ?2) "
                                 "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 -1, &a.upsert, nullptr);
    if (prc == SQLITE_OK) {
        prc = sqlite3_prepare_v2(a.db, "DELETE FROM progress", -1, &a.delete_all, nullptr);
    }
    if (prc != SQLITE_OK) {
        a.Fail(prc, "preparing statements");
        return;
    }
    if (!TrialWrite(a)) return;
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    a.outcome = Outcome::Ok;
}

// Something stands at the name (a file, a link, even one that cannot be
// examined), so it must not be used as a target.
bool Taken(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file and its companions to a name not yet used; the damaged
// file is the player's only copy of their progress, so nothing is overwritten
// or deleted.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    aside.clear();
    for (int n = 1; n <= 1000 && aside.empty(); ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool free = !Taken(candidate);
        for (const char* suffix : kCompanions) free = free && !Taken(candidate + suffix);
        if (free) aside = candidate;
    }
    if (aside.empty()) {
        error = "no free name next to it";
        return false;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        aside.clear();
        return false;
    }
    for (const char* suffix : kCompanions) {
        if (!Taken(path + suffix)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) {
            // The main file is already aside; a companion left behind would be
            // taken for part of the new store, so none is started.
            error = "moving " + path + suffix + ": " + ec.message();
            return false;
        }
    }
    return true;
}

// Builds a complete save holding values at fresh, in one transaction on a
// rollback journal, so that once closed it is a single, whole file.
bool BuildFresh(const std::string& fresh, const std::map<std::string, int>& values, std::string& error) {
    // Only ever this store's own unfinished work: the file it replaces still
    // stands, or the fresh one would have been renamed into its place.
    std::error_code ec;
    fs::remove(fresh, ec);
    for (const char* suffix : kCompanions) fs::remove(fresh + suffix, ec);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_stmt* insert = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db,
                          "PRAGMA synchronous=FULL; BEGIN IMMEDIATE;"
                          "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                          nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "INSERT INTO progress (key, value) VALUES (?1, ?2)", -1, &insert, nullptr);
    for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
        rc = sqlite3_bind_text64(insert, 1, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(insert, 2, it->second);
        if (rc == SQLITE_OK) rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_finalize(insert);
    if (sqlite3_close(db) != SQLITE_OK && rc == SQLITE_OK) {
        rc = SQLITE_ERROR;
        error = "closing the new file failed";
    }
    if (rc != SQLITE_OK) {
        fs::remove(fresh, ec);
        fs::remove(fresh + "-journal", ec);
    }
    return rc == SQLITE_OK;
}

// Puts a fresh save holding values where the damaged file at path was, and
// the damaged file (with its companions) aside as it was.
bool ReplaceWithFresh(const std::string& path, const std::map<std::string, int>& values, std::string& aside,
                      std::string& error) {
    const std::string fresh = path + kFreshSuffix;
    if (!BuildFresh(fresh, values, error)) {
        error = "a new save could not be written (" + error + ")";
        return false;
    }
    if (!MoveAside(path, aside, error)) {
        std::error_code ec;
        if (aside.empty()) fs::remove(fresh, ec);
        error = "it could not be moved aside (" + error + ")";
        return false;
    }
    std::error_code ec;
    fs::rename(fresh, path, ec);
    if (ec) {
        error = "the new save could not take its place (" + ec.message() + ")";
        return false;
    }
    return true;
}

// What a player can act on when the save's place cannot be written.
std::string LocationProblem(const std::string& path) {
    std::error_code ec;
    const fs::path p(path);
    const auto link = fs::symlink_status(p, ec);
    if (link.type() == fs::file_type::symlink && !fs::exists(p, ec)) {
        return path + " is a link to " + fs::read_symlink(p, ec).string() +
               ", which does not exist (a drive that is not connected?)";
    }
    if (fs::is_directory(p, ec)) return "there is a folder at " + path + " where the save file belongs";
    const std::string parent = p.parent_path().empty() ? "." : p.parent_path().string();
    if (access(parent.c_str(), W_OK) != 0) return "the folder " + parent + " is read-only";
    if (fs::exists(p, ec) && access(path.c_str(), W_OK) != 0) return "the file " + path + " is read-only";
    return {};
}

std::string JoinDropped(const std::vector<std::string>& dropped) {
    std::string out;
    for (const std::string& line : dropped) out += (out.empty() ? "" : "; ") + line;
    return out;
}

bool Transient(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteStore::~SqliteStore() { CloseDb(); }

void SqliteStore::CloseDb() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_all_);
    sqlite3_close(db_);
    upsert_ = delete_all_ = nullptr;
    db_ = nullptr;
}

SqliteStore::OpenResult SqliteStore::Open(const std::string& path) {
    OpenResult result;
    if (path.empty()) {
        result.message = "No location for saved progress was given.";
        return result;
    }
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec) {
            result.message = "Could not create the folder " + parent.string() +
                             " for saved progress: " + ec.message() + ".";
            return result;
        }
    }
    // A dangling link may name a drive that comes back later; a file created
    // through it would hide the real save then. A folder is nobody's save.
    {
        std::error_code ec;
        const auto type = fs::symlink_status(path, ec).type();
        const bool dangling = type == fs::file_type::symlink && !fs::exists(path, ec);
        if (dangling || fs::is_directory(path, ec)) {
            result.message = "Progress cannot be saved: " + LocationProblem(path) + ".";
            return result;
        }
        // A crash after a damaged file was moved aside but before its
        // replacement took its place: the replacement is whole, so it goes in.
        if (type == fs::file_type::not_found && fs::is_regular_file(path + kFreshSuffix, ec)) {
            fs::rename(path + kFreshSuffix, path, ec);
        }
    }

    // Companions SQLite creates just by reading a file in WAL mode; if the file
    // proves damaged, the ones it made are taken away again, so the file goes
    // aside exactly as it was found.
    bool companion_existed[std::size(kCompanions)] = {};
    for (size_t i = 0; i < std::size(kCompanions); ++i) companion_existed[i] = Taken(path + kCompanions[i]);

    auto attempt = std::make_unique<Attempt>();
    TryOpen(path, *attempt);
    if (attempt->outcome == Outcome::Damaged) {
        const std::string reason = attempt->reason;
        // The file must be closed before it can be read again and moved.
        attempt = std::make_unique<Attempt>();
        for (size_t i = 0; i < std::size(kCompanions); ++i) {
            const std::string companion = path + kCompanions[i];
            std::error_code ec;
            // A WAL that the check wrote into would not be empty; it stays.
            if (!companion_existed[i] && (std::string(kCompanions[i]) == "-shm" || fs::file_size(companion, ec) == 0))
                fs::remove(companion, ec);
        }
        Salvage salvage = SalvageValues(path);
        std::string error;
        if (!ReplaceWithFresh(path, salvage.values, result.kept_aside, error)) {
            // Not even a fresh file: play on from what could be read.
            result.values = std::move(salvage.values);
            result.message = "Saved progress in " + path + " is damaged (" + reason + "), and " + error +
                             (result.kept_aside.empty() ? "; it was left as it is" : "; it was kept as " + result.kept_aside) +
                             ". Progress cannot be saved" +
                             (LocationProblem(path).empty() ? "" : ": " + LocationProblem(path)) + ".";
            return result;
        }
        result.message = "Saved progress in " + path + " was damaged (" + reason + "); it was kept as " +
                         result.kept_aside + " and ";
        result.message += salvage.values.empty()
                              ? std::string("a new, empty save was started.")
                              : std::to_string(salvage.values.size()) + " saved value" +
                                    (salvage.values.size() == 1 ? "" : "s") + " that still read went into a new save.";
        if (!salvage.dropped.empty()) result.message += " Left behind: " + JoinDropped(salvage.dropped) + ".";
        TryOpen(path, *attempt);
        if (attempt->outcome != Outcome::Ok) {
            result.values = std::move(salvage.values);
            result.message += " But the new save could not be opened: " + attempt->reason + ".";
            return result;
        }
    } else if (attempt->outcome != Outcome::Ok) {
        result.values = std::move(attempt->values);
        // SQLite cannot even read a WAL-mode file where it may not make its
        // companions (a read-only folder); a copy elsewhere still reads.
        std::error_code ec;
        if (result.values.empty() && fs::is_regular_file(path, ec)) result.values = SalvageValues(path).values;
        const std::string where = LocationProblem(path);
        result.message = (attempt->outcome == Outcome::ReadOnly ? "Progress cannot be saved in " : "Could not open saved progress at ") +
                         path + ": " + (where.empty() ? attempt->reason : where) + ".";
        return result;
    }

    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(path, attempt->db));
    store->upsert_ = std::exchange(attempt->upsert, nullptr);
    store->delete_all_ = std::exchange(attempt->delete_all, nullptr);
    store->values_ = std::move(attempt->values);
    attempt->db = nullptr;
    result.store = std::move(store);
    return result;
}

bool SqliteStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

int SqliteStore::GetInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void SqliteStore::SetInt(const std::string& key, int value) { SetInts({{key, value}}); }

void SqliteStore::SetInts(const std::map<std::string, int>& values) {
    std::map<std::string, int> next = values_;
    for (const auto& [key, value] : values) next[key] = value;
    // An unchanged value would cost a synced commit for nothing.
    if (next == values_) return;
    std::string what;
    for (const auto& [key, value] : values) {
        what += (what.empty() ? "'" : ", '") + key + "' = " + std::to_string(value);
    }
    Commit(next, false, "Could not save progress " + what);
}

void SqliteStore::DeleteAll() { ReplaceAll({}); }

void SqliteStore::ReplaceAll(const std::map<std::string, int>& values) {
    if (values == values_) return;
    Commit(values, true, values.empty() ? "Could not delete saved progress" : "Could not replace saved progress");
}

bool SqliteStore::Commit(const std::map<std::string, int>& next, bool replace, const std::string& what) {
    if (!db_) {
        // Already said once: progress lives in memory only.
        values_ = next;
        return true;
    }
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && replace) {
        rc = sqlite3_step(delete_all_) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(delete_all_);
    }
    for (auto it = next.begin(); rc == SQLITE_OK && it != next.end(); ++it) {
        const auto old = values_.find(it->first);
        if (!replace && old != values_.end() && old->second == it->second) continue;
        // SQLITE_STATIC is safe: the bindings are cleared below while the key
        // is still alive.
        rc = sqlite3_bind_text64(upsert_, 1, it->first.data(), it->first.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 2, it->second);
        if (rc == SQLITE_OK) rc = sqlite3_step(upsert_) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        values_ = next;
        return true;
    }
    const std::string error = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (Transient(rc)) {
        ReportError(what + " in " + path_ + ": " + error);
        return false;
    }
    ReplaceDamagedFile(next, what + " in " + path_ + ": " + error);
    return true;
}

void SqliteStore::ReplaceDamagedFile(const std::map<std::string, int>& next, const std::string& why) {
    // The file goes aside exactly as it is, its WAL included.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    CloseDb();
    values_ = next;
    std::string aside, error;
    if (ReplaceWithFresh(path_, values_, aside, error)) {
        Attempt attempt;
        TryOpen(path_, attempt);
        if (attempt.outcome == Outcome::Ok) {
            db_ = std::exchange(attempt.db, nullptr);
            upsert_ = std::exchange(attempt.upsert, nullptr);
            delete_all_ = std::exchange(attempt.delete_all, nullptr);
            ReportError(why + ". The file was kept as " + aside +
                        " and saving goes on in a new file holding all progress.");
            return;
        }
        error = "the new save could not be opened (" + attempt.reason + ")";
    }
    ReportError(why + ". The file " + (aside.empty() ? "was left as it is" : "was kept as " + aside) + ", but " +
                error + ", so progress from now on is not saved.");
}

std::map<std::string, int> SqliteStore::All() const { return values_; }

void SqliteStore::SetErrorSink(ErrorSink sink) { error_sink_ = std::move(sink); }

void SqliteStore::ReportError(const std::string& what) const {
    if (error_sink_) {
        error_sink_(what);
    } else {
        std::cerr << what << '\n';
    }
}

std::string DefaultSavePath() {
    const auto absolute = [](const char* value) {
        return value != nullptr && *value != '\0' && fs::path(value).is_absolute();
    };
    if (const char* data = std::getenv("XDG_DATA_HOME"); absolute(data)) {
        return (fs::path(data) / "bearsim" / "progress.db").string();
    }
    if (const char* home = std::getenv("HOME"); absolute(home)) {
        return (fs::path(home) / ".local" / "share" / "bearsim" / "progress.db").string();
    }
    return {};
}

}  // namespace engine
