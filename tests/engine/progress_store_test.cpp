/*
 * These tests pin down how progress values, int numbers under string keys, are kept and recovered.
 * The first group runs one set of checks against a memory and an SQLite backend through their
 * common interface, reopening between writes and reads so that values must come from the file. The
 * SQLite group first puts a file, folder or lock into a certain state, using raw bytes, a second
 * connection, permissions or a killed child process, then calls Open and examines the store,
 * message, kept_aside and values it returns. The last group sets environment variables and checks
 * the default path derived from them. A fixture owns a private temporary folder, which is deleted
 * when its test ends.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/progress_store.h"
#include "engine/sqlite_store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so tests that depend on a file's presence
// check that separately.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so a following Open sees all the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A fixed seed gives the same noise on every run, so a failing damage case can be repeated.
std::string RandomBytes(size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
    return bytes;
}

// Files in dir whose names start with the damaged-copy prefix, companions left out.
std::vector<fs::path> KeptAside(const fs::path& dir) {
    std::vector<fs::path> found;
    // Directory order is unspecified. Callers therefore compare the result only when they expect
    // one entry, or look at its size.
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // SQLite names its side files by adding a suffix to the database name. Without this filter
        // a copy kept together with its WAL would count as two damaged files.
        const bool companion = name.ends_with("-wal") || name.ends_with("-shm") ||
                               name.ends_with("-journal");
        if (name.starts_with("progress.db.damaged-") && !companion) found.push_back(entry.path());
    }
    return found;
}

// A folder of its own per test; ctest runs tests in parallel processes.
class TempDir {
public:
    TempDir() {
        // The test info is null when no test is running, so a TempDir may only be constructed
        // inside a test or as a fixture member.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests have slashes in their names, as in Backends/StoreContractTest. Left
        // in, they would turn the folder name into nested folders.
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        path_ = fs::temp_directory_path() /
                ("bearsim-store-" + std::to_string(getpid()) + "-" + name);
        // Process ids are reused, so an earlier run that was killed may have left a folder of this
        // name behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Another program (or a second copy of the game) using the same file.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& p) {
        // ASSERT macros return from the function and cannot be used in a constructor, hence
        // EXPECT. SQLite creates a missing file, which is how MakeDatabase gets a new one.
        EXPECT_EQ(sqlite3_open(p.c_str(), &db_), SQLITE_OK);
    }
    // Closing also ends any open transaction and releases its locks, so the scope of this object
    // decides how long the file stays blocked.
    ~OtherConnection() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (error ? error : "");
        // The message is allocated by SQLite and must go back through its own free function, which
        // accepts the null left by a successful call.
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

// The temporary connection is destroyed at the end of the statement, so the database is closed
// before callers read or alter its bytes.
void MakeDatabase(const fs::path& p, const char* sql) { OtherConnection(p).Exec(sql); }

// For files that must open without any complaint: even a message about a successful recovery fails
// the test. A failed open still returns null here, so callers assert on the result before using
// it.
std::unique_ptr<SqliteStore> OpenCleanly(const fs::path& p) {
    auto opened = SqliteStore::Open(p.string());
    EXPECT_TRUE(opened.store) << opened.message;
    EXPECT_EQ(opened.message, "");
    return std::move(opened.store);
}

// ---- Behaviour every backend shares, through the interface ----

enum class Backend { Memory, Sqlite };

// Test bodies here may use only the ProgressStore interface, since each runs once per backend.
// What holds for a single backend belongs in another fixture.
class StoreContractTest : public ::testing::TestWithParam<Backend> {
protected:
    // A fatal failure inside a helper only leaves that helper. The wrapper stops the test as well,
    // so no body runs with a null store_.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Reopen()); }

    // Closes and reopens the file; the memory store has nothing to reopen from.
    void Reopen() {
        if (GetParam() == Backend::Memory) {
            // The same object is kept on later calls, so for this backend the checks after Reopen
            // show only that earlier writes are still held.
            if (!store_) store_ = std::make_unique<MemoryStore>();
            return;
        }
        // The old store must go first. Plain assignment would open the new connection while the
        // old one still held the file.
        store_.reset();
        // A nested folder that does not exist yet, as on a first start.
        store_ = OpenCleanly(dir_.path() / "saves" / "bearsim" / "progress.db");
        ASSERT_TRUE(store_);
    }

    // Declared before store_ so that it is destroyed after it: the database closes before its
    // folder is removed.
    TempDir dir_;
    std::unique_ptr<ProgressStore> store_;
};

TEST_P(StoreContractTest, AbsentKeyReadsZeroButAZeroValueIsStillPresent) {
    EXPECT_FALSE(store_->HasKey("hunger"));
    EXPECT_EQ(store_->GetInt("hunger"), 0);

    // GetInt gives 0 both for this key and for an absent one, so HasKey and All are what tell them
    // apart.
    store_->SetInt("cubs", 0);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_TRUE(store_->HasKey("cubs"));
    EXPECT_FALSE(store_->HasKey("hunger"));
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{{"cubs", 0}}));
}

TEST_P(StoreContractTest, ValuesSurviveReopening) {
    store_->SetInt("salmon", 1);
    store_->SetInt("lowest", INT_MIN);
    store_->SetInt("highest", INT_MAX);
    store_->SetInt("salmon", 7);
    // Writing a value that is already stored must succeed and change nothing, just as the write
    // above must replace 1 with 7.
    store_->SetInt("salmon", 7);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{
                                 {"salmon", 7}, {"lowest", INT_MIN}, {"highest", INT_MAX}}));
    EXPECT_EQ(store_->GetInt("salmon"), 7);
}

TEST_P(StoreContractTest, DeleteAllLeavesNothingAndTheStoreStaysUsable) {
    store_->SetInt("salmon", 3);
    store_->SetInt("berries", 4);
    store_->DeleteAll();
    // Checked before reopening as well as after, so that neither a stale view in the open store
    // nor rows left in the file can pass.
    EXPECT_TRUE(store_->All().empty());
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_TRUE(store_->All().empty());
    EXPECT_FALSE(store_->HasKey("salmon"));

    store_->SetInt("salmon", 5);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{{"salmon", 5}}));
}

TEST_P(StoreContractTest, KeysAreStoredExactlyAsGiven) {
    // Keys that would break SQL built by pasting text, plus near-identical keys
    // that a trimming or case-folding store would merge.
    const std::vector<std::string> keys = {
        "it's",        "say \"hi\"",         "x'); DELETE FROM progress; --", "progress",
        "",            "medved\xe2\x80\x99", "\xd0\xbc\xd0\xb5\xd0\xb4\xd0\xb2\xd0\xb5\xd0\xb4\xd1\x8c \xf0\x9f\x90\xbb",
        "a",           "a ",                 "A",
        std::string("nul\0inside", 10),      std::string("nul", 3),
    };
    // std::string compares its full length, so the two keys starting with "nul" stay separate
    // here. A store that stopped at the NUL byte would merge them and return fewer entries than
    // expected.
    std::map<std::string, int> expected;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Values start at 100 so that each key has its own number and none is 0, which is what a
        // lost key would read as. The first key gets 100 and the third 102.
        store_->SetInt(keys[i], static_cast<int>(i) + 100);
        expected[keys[i]] = static_cast<int>(i) + 100;
    }
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(store_->All(), expected);
    for (const auto& [key, value] : expected) EXPECT_EQ(store_->GetInt(key), value) << key;
}

TEST_P(StoreContractTest, SeveralKeysAreWrittenAsOneChangeAndAResetCanKeepSome) {
    store_->SetInt("curLevel", 2);
    // SetInts merges into what is there: curLevel goes from 2 to 3 and curExperience is added.
    // ReplaceAll below also removes the keys missing from its map.
    store_->SetInts({{"curLevel", 3}, {"curExperience", 500}});
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{{"curLevel", 3}, {"curExperience", 500}}));

    store_->ReplaceAll({{"ControlSettings", 1}});
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{{"ControlSettings", 1}}));
    // An empty map is a valid change that touches nothing, unlike an empty ReplaceAll, which would
    // name no key to keep.
    store_->SetInts({});
    EXPECT_EQ(store_->All(), (std::map<std::string, int>{{"ControlSettings", 1}}));
}

// The lambda supplies the last part of each test name, so failures read as Memory or Sqlite
// instead of 0 or 1. GoogleTest accepts only letters, digits and underscores there, and the names
// must be unique.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContractTest,
                         ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "Sqlite";
                         });

// ---- The SQLite file ----

// A database in the right shape; rows are filled in by the caller's SQL.
constexpr const char* kProgressTable =
    "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL);";
constexpr const char* kProgressTableSql = kProgressTable;

class SqliteStoreTest : public ::testing::Test {
protected:
    // Nothing exists at this path until a test creates it.
    fs::path SavePath() const { return dir_.path() / "progress.db"; }
    TempDir dir_;
};

// make receives a path in an empty folder and must leave a file there that Open will judge
// damaged. An empty salvaged map means that the fresh store must start with no values.
struct DamagedCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    // What still reads and must go into the fresh store.
    std::map<std::string, int> salvaged = {};
};

// A healthy level-10 save with a few values, then damaged by flip.
void MakeSaveThenDamage(const fs::path& p, const std::function<void(std::string&)>& damage) {
    MakeDatabase(p, (std::string(kProgressTableSql) +
                     "INSERT INTO progress VALUES ('curLevel', 10), ('curExperience', 250), ('DenFound', 1);")
                        .c_str());
    // The database uses the default rollback journal and is closed by now, so this one file holds
    // everything and no side file can undo the damage.
    std::string bytes = ReadBytes(p);
    damage(bytes);
    WriteBytes(p, bytes);
}

// Must match the rows inserted by MakeSaveThenDamage. Cases using it damage bytes that the row
// data does not depend on, so all three values are expected back.
const std::map<std::string, int> kLevelTen = {{"curLevel", 10}, {"curExperience", 250}, {"DenFound", 1}};


// The list is built once and returned by reference. The test relies on that when it works out a
// case's position from its address.
const std::vector<DamagedCase>& DamagedCases() {
    static const std::vector<DamagedCase> cases = {
        {"random bytes with a WAL next to them",
         [](const fs::path& p) {
             WriteBytes(p, RandomBytes(8192, 1));
             WriteBytes(p.string() + "-wal", RandomBytes(4096, 2));
         }},
        {"text file", [](const fs::path& p) { WriteBytes(p, "salmon=3\nberries=4\n"); }},
        {"one byte", [](const fs::path& p) { WriteBytes(p, "x"); }},
        {"table of the same name with other columns",
         [](const fs::path& p) {
             // A valid database with the expected table name, but without key and value columns
             // there is nothing to salvage.
             MakeDatabase(p, "CREATE TABLE progress (id INTEGER PRIMARY KEY, score REAL);"
                             "INSERT INTO progress VALUES (1, 2.5);");
         }},
        {"table of the wrong shape whose newest rows are still in its WAL",
         [](const fs::path& p) {
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
             // As if its program died before a checkpoint: the WAL stays.
             sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
             // The result is held until after the close, because a failing ASSERT returns at once
             // and would leave the connection open.
             const int rc = sqlite3_exec(db,
                                         "PRAGMA journal_mode=WAL;"
                                         "CREATE TABLE progress (key TEXT, note TEXT);"
                                         "INSERT INTO progress VALUES ('salmon', 'many');",
                                         nullptr, nullptr, nullptr);
             sqlite3_close(db);
             ASSERT_EQ(rc, SQLITE_OK);
             // Makes sure the case is what it claims to be: had the close emptied the WAL, the
             // rows would sit in the main file.
             ASSERT_GT(fs::file_size(p.string() + "-wal"), 0u);
         }},
        {"journal whose last frame was damaged after a crash",
         [](const fs::path& p) {
             const pid_t child = fork();
             ASSERT_NE(child, -1);
             if (child == 0) {
                 auto opened = SqliteStore::Open(p.string());
                 // The child leaves through _exit or a signal. A normal return would carry on
                 // running tests in the child and delete the folder the parent is using.
                 if (!opened.store) _exit(2);
                 opened.store->SetInt("salmon", 3);
                 opened.store->SetInt("walkey", 42);
                 // Killed before any checkpoint: both writes live in the WAL.
                 raise(SIGKILL);
                 _exit(3);
             }
             int status = 0;
             // Waiting guarantees that the child is gone and its locks are released before its
             // files are read and changed.
             ASSERT_EQ(waitpid(child, &status, 0), child);
             std::string wal = ReadBytes(p.string() + "-wal");
             // A WAL has a 32-byte header, then frames of a 24-byte header and one page, here 4096
             // bytes. A frame is thus 4120 bytes.
             const size_t frame = 24 + 4096;
             // Two writes need at least two frames, 8272 bytes in all. A child that failed to open
             // or write is caught here, since its exit status is not examined.
             ASSERT_GE(wal.size(), 32 + 2 * frame);
             // A byte of the last frame's page: its checksum no longer holds.
             const size_t last = 32 + (wal.size() - 32) / frame * frame - frame;
             // Recovery stops at the first frame with a bad checksum. The commit of walkey is lost
             // while the earlier one still counts, which is why only salmon is expected back.
             wal[last + 24 + 100] = static_cast<char>(wal[last + 24 + 100] ^ 0xff);
             WriteBytes(p.string() + "-wal", wal);
         },
         {{"salmon", 3}}},
        {"another program's database",
         [](const fs::path& p) {
             // A sound SQLite file without a progress table. It must be preserved like a broken
             // one, and its contents must not leak into the new store.
             MakeDatabase(p, "CREATE TABLE photos (name TEXT); INSERT INTO photos VALUES ('elk');");
         }},
        {"value that is not a number, beside one that is",
         [](const fs::path& p) {
             // An INTEGER column in SQLite still stores text it cannot convert, so 'lots' stays a
             // string. One bad row must not cost the good one beside it.
             MakeDatabase(p, (std::string(kProgressTable) +
                              "INSERT INTO progress VALUES ('salmon', 'lots'), ('berries', 4);")
                                 .c_str());
         },
         {{"berries", 4}}},
        {"value too large for an int",
         [](const fs::path& p) {
             // This is 2 to the power 32. Cut down to 32 bits it would become 0 and pass for a
             // real value, so the row has to be left out instead.
             MakeDatabase(p, (std::string(kProgressTable) +
                              "INSERT INTO progress VALUES ('salmon', 4294967296);")
                                 .c_str());
         }},
        // Header bytes SQLite itself turns into a read-only file or an
        // "unsupported file format" instead of calling them damage.
        {"write version byte of 3",
         [](const fs::path& p) { MakeSaveThenDamage(p, [](std::string& b) { b[18] = 3; }); }, kLevelTen},
        {"schema format byte flipped",
         [](const fs::path& p) { MakeSaveThenDamage(p, [](std::string& b) { b[47] = static_cast<char>(b[47] ^ 0xff); }); },
         kLevelTen},
        {"key index byte flipped, found only by the full integrity check",
         [](const fs::path& p) {
             // Pages: 1 schema, 2 table, 3 key index. The byte is a key's
             // first letter inside the index cell.
             MakeSaveThenDamage(p, [](std::string& b) {
                 // The key appears in both the table page and the index page. Searching from the
                 // end finds the index copy, and the check below confirms it lies at or beyond
                 // byte 8192, where page 3 begins.
                 const size_t at = b.rfind("curLevel");
                 ASSERT_GE(at, 2u * 4096u);
                 // The index now says XurLevel while the table row still says curLevel, so a scan
                 // of the table gives correct values although the two disagree.
                 b[at] = 'X';
             });
         },
         kLevelTen},
        {"index page scribbled over, found only by the integrity check",
         [](const fs::path& p) {
             // Pages: 1 schema, 2 table, 3 key index, 4 value index. Reading
             // the rows never touches page 4.
             MakeDatabase(p, (std::string(kProgressTable) +
                              "CREATE INDEX progress_by_value ON progress (value);"
                              "INSERT INTO progress VALUES ('salmon', 3);")
                                 .c_str());
             std::string bytes = ReadBytes(p);
             // The offset below is right only for exactly four pages of 4096 bytes. A different
             // layout should stop here and not damage some other page.
             ASSERT_EQ(bytes.size(), 4u * 4096u);
             // Byte 12288 is the start of page 4. The replacement has the same length, so the file
             // size gives nothing away.
             bytes.replace(3 * 4096, 4096, RandomBytes(4096, 5));
             WriteBytes(p, bytes);
         },
         {{"salmon", 3}}},
        {"table pages scribbled over",
         [](const fs::path& p) {
             // 400 rows with long keys need more than one page, so the table spreads over several
             // and the damage reaches all of them.
             MakeDatabase(p, (std::string(kProgressTable) +
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 400) INSERT INTO progress "
                              "SELECT printf('counter-%04d-padding-padding', i), i FROM n;")
                                 .c_str());
             // Keep the header and schema page, ruin the table's pages behind it.
             std::string bytes = ReadBytes(p);
             ASSERT_GT(bytes.size(), 3u * 4096u);
             // Covers everything after the first page. The schema still reads and promises a
             // progress table, but no row can be recovered.
             const std::string noise = RandomBytes(bytes.size() - 4096, 3);
             bytes.replace(4096, noise.size(), noise);
             WriteBytes(p, bytes);
         }},
    };
    return cases;
}

TEST_F(SqliteStoreTest, DamagedFileIsKeptAsideByteForByteAndWhatStillReadsGoesIntoAFreshStore) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        // The distance from the first element is the case's index, giving folders 0, 1, 2 and so
        // on. With a folder each, KeptAside cannot pick up a copy from an earlier case.
        const fs::path dir = dir_.path() / std::to_string(&c - DamagedCases().data());
        fs::create_directories(dir);
        const fs::path path = dir / "progress.db";
        ASSERT_NO_FATAL_FAILURE(c.make(path));
        // The bytes must be captured before Open, which moves the original away and puts a new
        // database in its place.
        const std::string original = ReadBytes(path);
        const bool had_wal = fs::exists(path.string() + "-wal");
        const std::string original_wal = had_wal ? ReadBytes(path.string() + "-wal") : "";

        auto opened = SqliteStore::Open(path.string());
        ASSERT_TRUE(opened.store) << opened.message;
        ASSERT_FALSE(opened.kept_aside.empty()) << opened.message;
        EXPECT_NE(opened.message.find(path.string()), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find(opened.kept_aside), std::string::npos) << opened.message;
        // Exactly one copy may exist, and it must be the one reported to the caller.
        EXPECT_EQ(KeptAside(dir), std::vector<fs::path>{opened.kept_aside});
        // Comparing inside EXPECT_TRUE keeps a failure from printing kilobytes of binary data.
        EXPECT_TRUE(ReadBytes(opened.kept_aside) == original);
        if (had_wal) {
            EXPECT_TRUE(ReadBytes(opened.kept_aside + "-wal") == original_wal);
        } else {
            // Nothing beside it that was not there when it was found.
            EXPECT_FALSE(fs::exists(opened.kept_aside + "-wal"));
            EXPECT_FALSE(fs::exists(opened.kept_aside + "-shm"));
        }

        EXPECT_EQ(opened.store->All(), c.salvaged);
        // Shows that the fresh store accepts writes. For cases that salvaged salmon as 3 this
        // overwrites it with 2, for others it adds the key.
        opened.store->SetInt("salmon", 2);
        opened.store.reset();
        // The second open must be silent: a recovered file that was reported as damaged again
        // would be set aside at every start.
        auto reopened = OpenCleanly(path);
        ASSERT_TRUE(reopened);
        std::map<std::string, int> expected = c.salvaged;
        expected["salmon"] = 2;
        EXPECT_EQ(reopened->All(), expected);
    }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileNeverOverwritesTheFirstKeptCopy) {
    const std::string first = RandomBytes(1000, 4);
    const std::string second = "not a save either";
    WriteBytes(SavePath(), first);
    // The result is a temporary, so the fresh store closes at the end of this statement, before
    // the next line overwrites its file with new damage.
    const std::string aside1 = SqliteStore::Open(SavePath().string()).kept_aside;
    WriteBytes(SavePath(), second);
    const std::string aside2 = SqliteStore::Open(SavePath().string()).kept_aside;

    ASSERT_FALSE(aside1.empty());
    ASSERT_FALSE(aside2.empty());
    // Both opens happen back to back on the same path, so the names must differ even when no time
    // has passed between them.
    EXPECT_NE(aside1, aside2);
    EXPECT_TRUE(ReadBytes(aside1) == first);
    EXPECT_TRUE(ReadBytes(aside2) == second);
    EXPECT_EQ(KeptAside(dir_.path()).size(), 2u);
}

TEST_F(SqliteStoreTest, AHealthySaveLockedByAnotherProgramIsNotMovedAside) {
    {
        // The scope closes the store before the other connection asks for its exclusive lock,
        // which would otherwise fail.
        auto store = OpenCleanly(SavePath());
        ASSERT_TRUE(store);
        store->SetInt("salmon", 3);
    }
    OtherConnection other(SavePath());
    // Exclusive locking keeps even readers out until the connection closes.
    other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;");

    auto opened = SqliteStore::Open(SavePath().string());
    // A lock says nothing about the file's condition. Open has to report it and leave the save in
    // place, since moving it would take it from the program using it.
    EXPECT_FALSE(opened.store);
    EXPECT_NE(opened.message.find(SavePath().string()), std::string::npos) << opened.message;
    EXPECT_TRUE(opened.kept_aside.empty());
    EXPECT_TRUE(KeptAside(dir_.path()).empty());
}

TEST_F(SqliteStoreTest, AFailedWriteIsReportedAndTheOldValueStays) {
    auto store = OpenCleanly(SavePath());
    ASSERT_TRUE(store);
    store->SetInt("salmon", 1);
    std::vector<std::string> errors;
    store->SetErrorSink([&](const std::string& e) { errors.push_back(e); });

    {
        OtherConnection other(SavePath());
        other.Exec("BEGIN IMMEDIATE");  // holds the only write lock
        store->SetInt("salmon", 2);
        store->SetInt("berries", 5);
        store->DeleteAll();
        other.Exec("ROLLBACK");
    }
    // One report for each of the three refused calls. The first must name its key so that the lost
    // value can be identified.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("salmon"), std::string::npos) << errors[0];
    // The failed DeleteAll removed nothing, and the failed write of berries left no trace.
    EXPECT_EQ(store->All(), (std::map<std::string, int>{{"salmon", 1}}));

    // Once the lock is gone, writing works again through the same statements.
    store->SetInt("salmon", 3);
    // The count is unchanged, so the successful write reported nothing.
    EXPECT_EQ(errors.size(), 3u);
    store.reset();
    auto reopened = OpenCleanly(SavePath());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->All(), (std::map<std::string, int>{{"salmon", 3}}));
}

TEST_F(SqliteStoreTest, UnusableLocationGivesNoStoreAndSaysWhere) {
    const fs::path blocker = dir_.path() / "blocker";
    WriteBytes(blocker, "a file where a folder should be");
    const fs::path folder = dir_.path() / "progress.db";
    fs::create_directories(folder);

    // The first path has a regular file where its folder should be, the second is itself a folder.
    // Neither may be cleared away or treated as a damaged save.
    for (const fs::path& path : {blocker / "progress.db", folder}) {
        SCOPED_TRACE(path);
        auto opened = SqliteStore::Open(path.string());
        EXPECT_FALSE(opened.store);
        // The parent is searched for because it is the obstacle in the first case. In the second
        // it is the start of the full path, so a message naming either one passes.
        EXPECT_NE(opened.message.find(path.parent_path().string()), std::string::npos)
            << opened.message;
    }
    EXPECT_EQ(ReadBytes(blocker), "a file where a folder should be");
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(KeptAside(dir_.path()).empty());
    EXPECT_FALSE(SqliteStore::Open("").store);
}

TEST_F(SqliteStoreTest, WriteProtectionGivesNoStoreAndLeavesFilesInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
    const fs::path fresh = dir_.path() / "fresh";
    const fs::path damaged = dir_.path() / "damaged";
    const fs::path protected_save = dir_.path() / "protected.db";
    fs::create_directories(fresh);
    fs::create_directories(damaged);
    {
        auto store = OpenCleanly(protected_save);
        ASSERT_TRUE(store);
        store->SetInt("salmon", 3);
    }
    fs::permissions(protected_save, fs::perms::owner_read);
    auto protected_open = SqliteStore::Open(protected_save.string());
    EXPECT_FALSE(protected_open.store);
    EXPECT_NE(protected_open.message.find(protected_save.string()), std::string::npos)
        << protected_open.message;
    EXPECT_NE(protected_open.message.find("is read-only"), std::string::npos) << protected_open.message;
    // The game plays on from what it holds.
    EXPECT_EQ(protected_open.values, (std::map<std::string, int>{{"salmon", 3}}));
    EXPECT_TRUE(KeptAside(dir_.path()).empty());

    // A healthy save in a folder that cannot be written reads the same way.
    const fs::path locked = dir_.path() / "locked";
    fs::create_directories(locked);
    {
        auto store = OpenCleanly(locked / "progress.db");
        ASSERT_TRUE(store);
        store->SetInt("berries", 4);
    }
    // Read and execute still allow the file to be found and read, but nothing can be created,
    // renamed or removed in the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    auto locked_open = SqliteStore::Open((locked / "progress.db").string());
    // Restored before any check, so that the files can be examined and TempDir can delete them
    // whatever the outcome.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(locked_open.store);
    // The save's own permissions are fine here, so the message must point to the folder and not to
    // the file.
    EXPECT_NE(locked_open.message.find("the folder " + locked.string() + " is read-only"), std::string::npos)
        << locked_open.message;
    EXPECT_EQ(locked_open.values, (std::map<std::string, int>{{"berries", 4}}));
    EXPECT_TRUE(KeptAside(locked).empty());

    WriteBytes(damaged / "progress.db", "not a save");
    // Permissions are taken away from the inside out: the file has to be written before it is
    // locked, and the folder is locked last.
    fs::permissions(damaged / "progress.db", fs::perms::owner_read);
    for (const fs::path& dir : {fresh, damaged}) {
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    }

    auto fresh_open = SqliteStore::Open((fresh / "progress.db").string());
    // Setting a file aside needs write access to its folder. As that is impossible here, the
    // damaged file must stay where it is, unchanged.
    auto damaged_open = SqliteStore::Open((damaged / "progress.db").string());

    for (const fs::path& dir : {fresh, damaged}) fs::permissions(dir, fs::perms::owner_all);
    EXPECT_FALSE(fresh_open.store);
    EXPECT_NE(fresh_open.message.find(fresh.string()), std::string::npos) << fresh_open.message;
    EXPECT_FALSE(damaged_open.store);
    EXPECT_NE(damaged_open.message.find(damaged.string()), std::string::npos)
        << damaged_open.message;
    EXPECT_EQ(ReadBytes(damaged / "progress.db"), "not a save");
}

TEST_F(SqliteStoreTest, EveryWriteSurvivesTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        auto opened = SqliteStore::Open(SavePath().string());
        // Exit code 2 marks a store that could not be opened. As in the damaged journal case, the
        // child must never return into the test runner.
        if (!opened.store) _exit(2);
        opened.store->SetInt("salmon", 1);
        opened.store->SetInt("salmon", 2);
        opened.store->SetInt("berries", 3);
        // No destructor, no close, no checkpoint: the WAL is all there is.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only death by SIGKILL shows that the writes were made and nothing was closed afterwards. An
    // exit code of 2 or 3 fails here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    auto store = OpenCleanly(SavePath());
    ASSERT_TRUE(store);
    // Both keys come back, and salmon has its later value of 2, so the order of writes survives
    // too.
    EXPECT_EQ(store->All(), (std::map<std::string, int>{{"salmon", 2}, {"berries", 3}}));
}

// ---- Where the save lives ----

class ScopedEnv {
public:
    // An empty optional means unset, which differs from set to an empty string. Only the name's
    // pointer is stored, so it must outlive the object, as a string literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied because the pointer from getenv may become invalid once the
        // variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        Set(value);
    }
    ~ScopedEnv() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultSavePathTest, FollowsXdgThenHomeAndRefusesRelativePaths) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // A trailing slash must not be doubled. An unset, empty or relative XDG_DATA_HOME falls back
    // to HOME, and without an absolute HOME the result is an empty path.
    const Case cases[] = {
        {"/data", "/home/bear", "/data/bearsim/progress.db"},
        {"/data/", "/home/bear", "/data/bearsim/progress.db"},
        {std::nullopt, "/home/bear", "/home/bear/.local/share/bearsim/progress.db"},
        {"", "/home/bear", "/home/bear/.local/share/bearsim/progress.db"},
        {"relative/data", "/home/bear", "/home/bear/.local/share/bearsim/progress.db"},
        {std::nullopt, "relative", ""},
        {std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("<unset>") + " / " + c.home.value_or("<unset>"));
        // Both variables are put back at the end of each round. The environment belongs to the
        // whole process, so a leftover value would reach later cases and tests.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultSavePath(), c.expected);
    }
}

}  // namespace
}  // namespace engine
