#pragma once
// The colliders signed up with a physics world and the trigger contacts
// between them. Each step it finds every pair of colliders on different
// objects where at least one is a trigger and the shapes overlap, and reports
// the pairs that began (enter) and the pairs that ended (exit) to the
// components of both colliders' own objects.
//
// Only colliders whose filters meet (Collider::Meets) are looked at as a
// pair: each trigger goes into the grid of its own layer, and a collider
// queries only the grids of the layers it meets, so a crowd of perimeters
// that ignore one another costs nothing among themselves. A pair the filter
// keeps apart is never found, never reported.
//
// The broad phase keeps what did not move. A collider that no body moves and
// whose shape, filter and kind are as they were at the last step is settled:
// it stays in its layer's grid of settled colliders, and its contacts with
// other settled colliders are kept as they were, without a test. Only the
// others (bodies, what a script moved, what was just signed up, switched,
// re-shaped or re-filtered) are sorted into this step's grids and look for
// their contacts, among themselves and in the settled grids. A collider
// that changes leaves the settled ones for that step and rejoins them at the
// first step it is found unchanged. The contacts found are the same as a
// full pass over every collider would find, so the reports are too.
//
// Two solid colliders never need each other here: the game asks nothing of
// solid against solid but the ground, so such pairs are neither reported nor
// pushed apart.
//
// A collider that signs off (switched off, its object deactivated or
// destroyed) loses its contacts without an exit report; signed up again, it
// reports an enter for whatever it touches at the next step. A destroyed
// object is gone at the end of the frame, as it is everywhere else: its
// collider takes part in no new contact, but a report already under way for
// it still reaches the other side.

#include <cstdint>
#include <vector>

#include "engine/physics/contact_grid.h"
#include "engine/physics/shape.h"

namespace engine {

class Collider;
class PhysicsWorld;

class TriggerContacts {
public:
    TriggerContacts() = default;
    TriggerContacts(const TriggerContacts&) = delete;
    TriggerContacts& operator=(const TriggerContacts&) = delete;
    // Signs every collider off, so none refers back to a world that is gone.
    ~TriggerContacts();

    void Add(Collider& collider, PhysicsWorld& world);
    void Remove(Collider& collider);
    // A body that has put its object where this step leaves it hands over
    // a collider's world shape, so the step does not make it again. Taken
    // only for a collider signed up here whose shape is made every step.
    void Share(const Collider& collider, const WorldShape& shape);
    // Finds this step's contacts and reports what changed.
    void Update(float cellSize);

    size_t colliderCount() const { return colliderCount_; }
    // Contacts found at the last step whose colliders are still signed up.
    size_t contactCount() const;

private:
    struct Slot {
        Collider* collider = nullptr;
        // Counts sign-ups, so a collider switched off and on again is a new
        // party to its contacts and reports order the same way on every run.
        uint64_t serial = 0;
        // No body moves it (none on its object or a parent), so its shape is
        // worth keeping between steps; a body's shape changes every step.
        bool keepShape = false;
    };
    struct Pair {
        uint64_t lo, hi;  // serials, lo < hi
        uint32_t slotLo, slotHi;
        bool operator<(const Pair& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool operator==(const Pair& o) const { return lo == o.lo && hi == o.hi; }
    };

    bool SignedUp(uint32_t slot, uint64_t serial) const {
        return slot < slots_.size() && slots_[slot].serial == serial;
    }
    bool StillThere(const Pair& p) const { return SignedUp(p.slotLo, p.lo) && SignedUp(p.slotHi, p.hi); }
    bool Reportable(const Pair& p) const;
    void FindPairs(float cellSize);
    // Reads every signed-up collider and sorts it out: settled as it was,
    // newly settled, or moving this step.
    void ReadColliders();
    void Settle(uint32_t s);
    void Unsettle(uint32_t s);
    void RebuildSettledGrids(float cellSize);
    void FindSettledPairs();
    void FindMovingPairs(float cellSize);
    // Appends to `out` the settled colliders that may pair with `s`.
    void QuerySettled(uint32_t s, std::vector<uint32_t>& out) const { QuerySettled(s, bounds_[s], out); }
    // The same for a box of its own instead of the collider's bounds.
    void QuerySettled(uint32_t s, const Aabb& box, std::vector<uint32_t>& out) const {
        // Solid colliders need only triggers; a trigger needs both kinds.
        for (uint32_t layers = masks_[s] & settledTriggerLayers_; layers; layers &= layers - 1) {
            const ContactGrid& grid = settledTriggers_[__builtin_ctz(layers)].grid;
            if (grid.MayFind(box)) grid.Query(box, out);
        }
        if (!isTrigger_[s]) return;
        for (uint32_t layers = masks_[s] & settledSolidLayers_; layers; layers &= layers - 1) {
            const ContactGrid& grid = settledSolids_[__builtin_ctz(layers)].grid;
            if (grid.MayFind(box)) grid.Query(box, out);
        }
    }
    // QuerySettled for a moving collider, from what it found the last time
    // it asked (see Reach): the same colliders, whose bounds overlap its own.
    void NearSettled(uint32_t s, std::vector<uint32_t>& out);
    // Asks the grids again and keeps what it finds.
    void LookIntoSettled(uint32_t s, std::vector<uint32_t>& out);
    // The pair of s and t if their shapes overlap, the shapes tested in the
    // given order.
    void AddIfTouching(uint32_t s, uint32_t t, std::vector<Pair>& out);
    // Tests a pair with one or both sides settled in the order a full pass
    // would: the solid side first, else the querying side before a large
    // one, else the one signed up first.
    void AddSettledIfTouching(uint32_t s, uint32_t t, std::vector<Pair>& out);
    void SortOutChanges();
    void Report(const Pair& p, bool enter);
    void Deliver(const Pair& p, Collider& receiver, Collider& other, bool enter);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    size_t colliderCount_ = 0;
    uint64_t nextSerial_ = 1;

    std::vector<Pair> contacts_;  // sorted
    std::vector<Pair> found_, moving_, enters_, exits_;
    // Kept between steps, by slot: valid for a slot whose live serial is its
    // collider's serial.
    std::vector<WorldShape> shapes_;
    std::vector<Aabb> bounds_;
    // The step a body handed the slot's shape over for; steps are counted
    // from 1, so a slot never handed one over holds none.
    std::vector<uint64_t> sharedStep_;
    std::vector<char> sharedOn_;  // switched on and active when handed over
    uint64_t step_ = 1;
    std::vector<uint32_t> layerBits_, masks_;
    std::vector<char> isTrigger_;
    // The serial the slot had when it was last found switched on, and the
    // serial it was settled with (0: not settled).
    std::vector<uint64_t> liveSerial_, settledSerial_;
    // This step's moving colliders and the colliders settled at this step.
    std::vector<uint32_t> movers_, newlySettled_, candidates_;
    // Large triggers (the walls, the river, the spawn enabler) do not query
    // the grid across all their cells: everything near them finds them on the
    // grid's short list instead, and they are paired among themselves.
    std::vector<uint32_t> largeTriggers_;
    std::vector<char> isLarge_;
    // One grid per layer for this step's moving triggers; the bits of those
    // in use this step.
    static constexpr int kLayers = 32;
    ContactGrid grids_[kLayers];
    uint32_t layersInUse_ = 0;
    // The settled colliders, one grid per layer for the triggers and one for
    // the solid ones, made again only when one of them joins or leaves.
    struct Settled {
        std::vector<uint32_t> members;  // slots
        ContactGrid grid;
    };
    Settled settledTriggers_[kLayers], settledSolids_[kLayers];
    uint32_t settledTriggerLayers_ = 0, settledSolidLayers_ = 0;  // non-empty grids
    uint32_t staleTriggerLayers_ = 0, staleSolidLayers_ = 0;      // to be made again
    std::vector<char> settledAsTrigger_;  // the kind it was settled as, by slot
    std::vector<uint32_t> settledLayer_;
    std::vector<char> justSettled_;  // settled at this step, by slot
    float settledCellSize_ = 0;
    bool settledLeft_ = false;
    // Contacts among settled colliders, kept between steps; sorted.
    std::vector<Pair> settledPairs_;

    // A moving collider's last look into the settled grids, by slot: it asked
    // with its bounds grown by kReachMargin and kept what it found. While the
    // grids are as they were then (their generation), its filter and kind
    // are too, and its bounds stay inside that box, whatever overlaps its
    // bounds is among what it found: those it finds again by their own
    // bounds, which a settled collider keeps, without walking the grids.
    // What the grids are asked for is exactly what overlaps the box asked
    // with, so the colliders found are the same ones a query would find.
    static constexpr uint32_t kReachKept = 4;
    struct Reach {
        Aabb box;
        uint64_t serial = 0;  // the collider it was made for; 0: none
        uint64_t generation = 0;
        uint32_t mask = 0;
        char trigger = 0;
        uint8_t count = 0;
        uint32_t found[kReachKept];
    };
    std::vector<Reach> reach_;
    // Counts the rebuilds of the settled grids, from 1.
    uint64_t settledGeneration_ = 1;
};

}  // namespace engine
