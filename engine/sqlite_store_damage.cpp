#include "engine/sqlite_store_damage.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr size_t kHeaderSize = 100;
constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes

// The journal's own header and each frame's header, in bytes.
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kWalFrameHeaderSize = 24;
constexpr uint32_t kWalMagicLittle = 0x377f0682;
constexpr uint32_t kWalMagicBig = 0x377f0683;
constexpr uint32_t kWalVersion = 3007000;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t LittleEndian32(const unsigned char* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

bool ValidPageSize(uint32_t size) {
    // Stored as two bytes; 1 stands for 65536.
    if (size == 1) return true;
    return size >= 512 && size <= 32768 && (size & (size - 1)) == 0;
}

// The journal's running checksum over 32-bit words in the byte order its
// magic number names.
struct WalChecksum {
    bool big = false;
    uint32_t s0 = 0, s1 = 0;
    void Add(const unsigned char* p, size_t n) {
        for (size_t i = 0; i + 8 <= n; i += 8) {
            const uint32_t a = big ? BigEndian32(p + i) : LittleEndian32(p + i);
            const uint32_t b = big ? BigEndian32(p + i + 4) : LittleEndian32(p + i + 4);
            s0 += a + s1;
            s1 += b + s0;
        }
    }
};

// A folder of its own for the mended copy; removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        std::error_code ec;
        std::string tmpl = (fs::temp_directory_path(ec) / "bearsim-salvage-XXXXXX").string();
        if (ec) return;
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Puts header fields SQLite would refuse back to the values it writes; the
// rest of the file is left for SQLite to read as far as it can.
void MendHeader(std::string& bytes, bool has_wal) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, 16) != 0) return;
    auto* b = reinterpret_cast<unsigned char*>(bytes.data());
    if (!ValidPageSize((uint32_t{b[16]} << 8) | b[17])) {
        b[16] = 0x10;  // 4096, SQLite's default page size
        b[17] = 0x00;
    }
    const unsigned char version = has_wal ? 2 : 1;
    if (b[18] != 1 && b[18] != 2) b[18] = version;
    if (b[19] != 1 && b[19] != 2) b[19] = version;
    b[21] = 64;
    b[22] = 32;
    b[23] = 32;
    if (BigEndian32(b + 44) > 4) std::memcpy(b + 44, "\0\0\0\4", 4);
    if (BigEndian32(b + 56) > 3) std::memcpy(b + 56, "\0\0\0\1", 4);
}

void ReadRows(sqlite3* db, const char* sql, Salvage& out, std::map<std::string, std::string>& dropped) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) != SQLITE_OK) {
        sqlite3_finalize(rows);
        return;
    }
    // Stops at the first damaged page; the other reading order reaches past it.
    while (sqlite3_step(rows) == SQLITE_ROW) {
        if (sqlite3_column_type(rows, 0) != SQLITE_TEXT) continue;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const std::string key(text, static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        const sqlite3_int64 value = sqlite3_column_int64(rows, 1);
        if (sqlite3_column_type(rows, 1) != SQLITE_INTEGER) {
            dropped[key] = "'" + key + "' is not a whole number";
        } else if (value < INT_MIN || value > INT_MAX) {
            // A value the game can never have written means nothing it can use.
            dropped[key] = "'" + key + "' = " + std::to_string(value) + " is out of range";
        } else if (!out.values.count(key)) {
            out.values[key] = static_cast<int>(value);
        }
    }
    sqlite3_finalize(rows);
}

}  // namespace

std::string HeaderDamage(const std::string& bytes) {
    if (bytes.empty()) return {};
    if (bytes.size() < 16 || std::memcmp(bytes.data(), kMagic, 16) != 0) return "it is not an SQLite database";
    if (bytes.size() < kHeaderSize) return "its header is cut short";
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!ValidPageSize((uint32_t{b[16]} << 8) | b[17])) return "its header names an impossible page size";
    if ((b[18] != 1 && b[18] != 2) || (b[19] != 1 && b[19] != 2))
        return "its header's format version bytes are damaged";
    if (b[21] != 64 || b[22] != 32 || b[23] != 32) return "its header's payload fractions are damaged";
    if (BigEndian32(b + 44) > 4) return "its header's schema format number is damaged";
    if (BigEndian32(b + 56) > 3) return "its header's text encoding is damaged";
    return {};
}

std::string WalDamage(const std::string& wal_path) {
    std::error_code ec;
    if (!fs::is_regular_file(wal_path, ec)) return {};
    const std::string wal = ReadAll(wal_path);
    if (wal.empty()) return {};
    if (wal.size() < kWalHeaderSize) return "its journal is cut short";
    const auto* w = reinterpret_cast<const unsigned char*>(wal.data());
    const uint32_t magic = BigEndian32(w);
    if ((magic != kWalMagicLittle && magic != kWalMagicBig) || BigEndian32(w + 4) != kWalVersion)
        return "its journal is not a journal SQLite wrote";
    const uint32_t page_size = BigEndian32(w + 8);
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0)
        return "its journal names an impossible page size";
    WalChecksum sum;
    sum.big = magic == kWalMagicBig;
    sum.Add(w, 24);
    if (sum.s0 != BigEndian32(w + 24) || sum.s1 != BigEndian32(w + 28)) return "its journal's header is damaged";

    const size_t frame_size = kWalFrameHeaderSize + page_size;
    for (size_t offset = kWalHeaderSize, frame = 0; offset + frame_size <= wal.size(); offset += frame_size, ++frame) {
        const unsigned char* f = w + offset;
        const bool this_round = std::memcmp(f + 8, w + 16, 8) == 0;
        // A journal started afresh writes its first frame with its header, so
        // that frame always belongs to this round; later frames of an older
        // round are what is left of it, and end the valid part.
        if (!this_round) {
            if (frame == 0) return "its journal's first frame is damaged";
            return {};
        }
        WalChecksum next = sum;
        next.Add(f, 8);
        next.Add(f + kWalFrameHeaderSize, page_size);
        if (next.s0 != BigEndian32(f + 16) || next.s1 != BigEndian32(f + 20))
            return "its journal's frame " + std::to_string(frame + 1) + " is damaged";
        sum = next;
    }
    return {};
}

Salvage SalvageValues(const std::string& path) {
    Salvage out;
    ScratchDir scratch;
    if (scratch.path().empty()) return out;
    const std::string copy = scratch.path() + "/copy.db";
    std::error_code ec;
    const bool has_wal = fs::is_regular_file(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
    std::string bytes = ReadAll(path);
    MendHeader(bytes, has_wal);
    {
        std::ofstream file(copy, std::ios::binary);
        file << bytes;
        if (!file) return out;
    }
    if (has_wal) {
        fs::copy_file(path + "-wal", copy + "-wal", ec);
        if (ec) return out;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        std::map<std::string, std::string> dropped;
        // In table order from both ends, so a damaged page in the middle costs
        // only its own rows. Never through the key index: a damaged index
        // hands out keys the table does not hold.
        ReadRows(db, "SELECT key, value FROM progress NOT INDEXED", out, dropped);
        ReadRows(db, "SELECT key, value FROM progress NOT INDEXED ORDER BY rowid DESC", out, dropped);
        for (const auto& [key, why] : dropped) {
            if (!out.values.count(key)) out.dropped.push_back(why);
        }
    }
    sqlite3_close(db);
    return out;
}

}  // namespace engine
