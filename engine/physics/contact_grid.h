#pragma once
// A uniform grid over the ground plane (x and z; the landscape is flat enough
// that height only filters), built from the boxes of colliders: every step
// for what moves, and only when one of them changes for what stays put. A query visits only the cells its own box covers, so finding the
// triggers near a collider costs the same however many colliders there are.
//
// An item covering more than kMaxCellsPerItem cells (the spawn-enabler sphere
// around the bear, the world's edge walls, the river's reaches) is kept on a
// short list that every query checks instead; a query covering more cells
// than there are items simply checks them all.
//
// A grid that few queries will visit is kept as a plain list instead (its
// reset says so): checking every item for those few costs less than sorting
// every item into its cells. A list has no large items.

#include <cstdint>
#include <vector>

#include "engine/physics/shape.h"

namespace engine {

class ContactGrid {
public:
    static constexpr int64_t kMaxCellsPerItem = 16;

    // Empties the grid and sets its cell size for the next build; with
    // `listOnly`, its items go on a list that every query checks whole.
    void Reset(float cellSize, bool listOnly = false);
    // True when the item is large: kept on the short list every query checks.
    // Here, so that a list's add (the crowd's perimeters, every step) is made
    // in place.
    bool Add(uint32_t id, const Aabb& box) {
        // A NaN side fails these tests and stays out; such an item overlaps nothing anyway.
        if (box.min.x < all_.min.x) all_.min.x = box.min.x;
        if (box.min.y < all_.min.y) all_.min.y = box.min.y;
        if (box.min.z < all_.min.z) all_.min.z = box.min.z;
        if (box.max.x > all_.max.x) all_.max.x = box.max.x;
        if (box.max.y > all_.max.y) all_.max.y = box.max.y;
        if (box.max.z > all_.max.z) all_.max.z = box.max.z;
        if (!listOnly_) return AddToCells(id, box);
        items_.push_back({id, 0, 0, box});
        return false;
    }
    // Sorts the added items into their cells; call once after the adds.
    void Build();
    // Appends to `out` the id of every added item whose box overlaps `box`,
    // each once.
    void Query(const Aabb& box, std::vector<uint32_t>& out) const;
    // The same, for the large items alone.
    void QueryLarge(const Aabb& box, std::vector<uint32_t>& out) const;
    // Whether Query or QueryLarge could find anything for this box: tested
    // where they are called, since most of a crowd's queries of the short
    // lists (the bear's detectors, the walls) fall outside everything the
    // list holds.
    bool MayFind(const Aabb& box) const { return !items_.empty() && all_.Overlaps(box); }
    bool MayFindLarge(const Aabb& box) const { return !large_.empty() && all_.Overlaps(box); }

    size_t itemCount() const { return items_.size(); }

private:
    struct Item {
        uint32_t id;
        int32_t x0, z0;  // its lowest cell
        Aabb box;
    };
    struct CellRange {
        int32_t x0, z0, x1, z1;
        int64_t Count() const { return (int64_t{x1} - x0 + 1) * (int64_t{z1} - z0 + 1); }
    };
    struct Entry {
        uint64_t cell;
        uint32_t item;
        uint32_t slot;  // its cell's bucket, found while building
    };
    // One slot of the open-addressed table from a cell to its run in sorted_.
    struct Bucket {
        uint64_t cell = 0;
        uint32_t begin = 0, count = 0;  // count == 0: empty
    };

    // Add's part for a grid that is not a list.
    bool AddToCells(uint32_t id, const Aabb& box);
    int32_t CellOf(float v) const;
    CellRange RangeOf(const Aabb& box) const;
    static uint64_t Key(int32_t x, int32_t z);
    const Bucket* Find(uint64_t cell) const;
    // The bucket of a cell, or the empty one where it would go.
    uint32_t SlotOf(uint64_t cell) const;
    void QueryAll(const Aabb& box, std::vector<uint32_t>& out) const;

    // The box around every item: a query outside it finds nothing, which is
    // what most of the crowd's queries of a short list (the bear's detectors
    // all around the bear) come to.
    Aabb all_{};
    bool listOnly_ = false;
    float cellSize_ = 8;
    float inverseCell_ = 0.125f;
    std::vector<Item> items_;
    std::vector<uint32_t> large_;  // indices into items_
    std::vector<Entry> entries_;
    std::vector<uint32_t> sorted_;  // indices into items_, by cell
    std::vector<Bucket> table_;
    std::vector<uint32_t> used_;  // the table's filled buckets
    uint64_t mask_ = 0;
};

}  // namespace engine
