#include "engine/physics/contact_grid.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Cell indices stay well inside 32 bits even for absurd coordinates.
constexpr float kCellLimit = 1e9f;

uint64_t Mix(uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    return k;
}
}  // namespace

void ContactGrid::Reset(float cellSize, bool listOnly) {
    listOnly_ = listOnly;
    cellSize_ = cellSize > 0 ? cellSize : 8;
    inverseCell_ = 1 / cellSize_;
    items_.clear();
    large_.clear();
    entries_.clear();
    constexpr float kHuge = std::numeric_limits<float>::infinity();
    all_ = {{kHuge, kHuge, kHuge}, {-kHuge, -kHuge, -kHuge}};
}

int32_t ContactGrid::CellOf(float v) const {
    float c = v * inverseCell_;
    // Also catches NaN, which fails every comparison.
    if (!(c > -kCellLimit)) c = -kCellLimit;
    if (!(c < kCellLimit)) c = kCellLimit;
    // Rounded down by hand: without SSE4.1 std::floor is a library call, and
    // this runs several times for every collider in every physics step.
    int32_t cell = static_cast<int32_t>(c);
    return static_cast<float>(cell) > c ? cell - 1 : cell;
}

ContactGrid::CellRange ContactGrid::RangeOf(const Aabb& box) const {
    return {CellOf(box.min.x), CellOf(box.min.z), CellOf(box.max.x), CellOf(box.max.z)};
}

uint64_t ContactGrid::Key(int32_t x, int32_t z) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(z);
}

bool ContactGrid::AddToCells(uint32_t id, const Aabb& box) {
    uint32_t index = static_cast<uint32_t>(items_.size());
    CellRange r = RangeOf(box);
    items_.push_back({id, r.x0, r.z0, box});
    if (r.Count() > kMaxCellsPerItem) {
        large_.push_back(index);
        return true;
    }
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) entries_.push_back({Key(x, z), index, 0});
    return false;
}

void ContactGrid::Build() {
    // Count the entries of each cell, give each cell its run, then drop the
    // entries into place: linear in the entries. Only the buckets used last
    // time are cleared, so a step costs nothing for the table's empty slots.
    size_t capacity = 16;
    while (capacity < entries_.size() * 2) capacity *= 2;
    if (capacity != table_.size()) {
        table_.assign(capacity, Bucket{});
    } else {
        for (uint32_t slot : used_) table_[slot] = Bucket{};
    }
    used_.clear();
    mask_ = capacity - 1;
    for (Entry& e : entries_) {
        // Remembered, so placing the entries below needs no second lookup.
        e.slot = SlotOf(e.cell);
        Bucket& b = table_[e.slot];
        if (b.count == 0) {
            b.cell = e.cell;
            used_.push_back(e.slot);
        }
        ++b.count;
    }
    // Each run is filled from its end back to its start.
    uint32_t next = 0;
    for (uint32_t slot : used_) {
        Bucket& b = table_[slot];
        next += b.count;
        b.begin = next;
    }
    sorted_.resize(entries_.size());
    for (const Entry& e : entries_) sorted_[--table_[e.slot].begin] = e.item;
}

uint32_t ContactGrid::SlotOf(uint64_t cell) const {
    uint64_t slot = Mix(cell) & mask_;
    while (table_[slot].count != 0 && table_[slot].cell != cell) slot = (slot + 1) & mask_;
    return static_cast<uint32_t>(slot);
}

const ContactGrid::Bucket* ContactGrid::Find(uint64_t cell) const {
    for (uint64_t slot = Mix(cell) & mask_;; slot = (slot + 1) & mask_) {
        const Bucket& b = table_[slot];
        if (b.count == 0) return nullptr;
        if (b.cell == cell) return &b;
    }
}

void ContactGrid::QueryAll(const Aabb& box, std::vector<uint32_t>& out) const {
    for (const Item& item : items_)
        if (item.box.Overlaps(box)) out.push_back(item.id);
}

void ContactGrid::QueryLarge(const Aabb& box, std::vector<uint32_t>& out) const {
    for (uint32_t index : large_)
        if (items_[index].box.Overlaps(box)) out.push_back(items_[index].id);
}

void ContactGrid::Query(const Aabb& box, std::vector<uint32_t>& out) const {
    if (items_.empty() || !all_.Overlaps(box)) return;
    if (listOnly_) {
        QueryAll(box, out);
        return;
    }
    CellRange r = RangeOf(box);
    if (r.Count() > static_cast<int64_t>(items_.size())) {
        QueryAll(box, out);
        return;
    }
    for (uint32_t index : large_)
        if (items_[index].box.Overlaps(box)) out.push_back(items_[index].id);
    if (entries_.empty()) return;
    for (int32_t x = r.x0; x <= r.x1; ++x)
        for (int32_t z = r.z0; z <= r.z1; ++z) {
            const Bucket* bucket = Find(Key(x, z));
            if (!bucket) continue;
            for (uint32_t e = bucket->begin, end = bucket->begin + bucket->count; e < end; ++e) {
                const Item& item = items_[sorted_[e]];
                if (!item.box.Overlaps(box)) continue;
                // An item shares several cells with the query: it counts only in
                // the cell holding the low corner of the two boxes' overlap.
                if (std::max(r.x0, item.x0) != x || std::max(r.z0, item.z0) != z) continue;
                out.push_back(item.id);
            }
        }
}

}  // namespace engine
