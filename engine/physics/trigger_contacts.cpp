#include "engine/physics/trigger_contacts.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/physics/overlap.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefetch.h"

namespace engine {

namespace {
// A layer that at most this many colliders may query stays a plain list
// (ContactGrid): the crowd's perimeters are looked for only by the bear and
// the walls, and sorting ten thousand of them into cells for that costs more
// than checking each against those few.
constexpr uint32_t kListQueries = 16;
// So does a layer of at most this many triggers (the bear's detectors, the
// walls): checking them all is cheaper than finding a query's cells.
constexpr uint32_t kListItems = 16;
}  // namespace

TriggerContacts::~TriggerContacts() {
    for (Slot& s : slots_)
        if (s.collider) s.collider->physicsLink().Clear();
}

void TriggerContacts::Add(Collider& collider, PhysicsWorld& world) {
    PhysicsLink& link = collider.physicsLink();
    if (link.world) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    bool moved = false;
    for (const GameObject* o = &collider.gameObject(); o && !moved; o = o->parent())
        moved = o->GetComponent<Rigidbody>() != nullptr;
    slots_[slot] = {&collider, nextSerial_++, !moved};
    link.world = &world;
    link.slot = slot;
    ++colliderCount_;
}

void TriggerContacts::Remove(Collider& collider) {
    PhysicsLink& link = collider.physicsLink();
    if (!link.world || link.slot >= slots_.size() || slots_[link.slot].collider != &collider) return;
    // Its contacts go with the serial: they no longer match a signed-up
    // collider and are dropped at the next step without a report.
    // A settled one leaves the settled grids now, so that a slot holds no
    // settled state but its own collider's.
    if (link.slot < settledSerial_.size() && settledSerial_[link.slot]) Unsettle(link.slot);
    slots_[link.slot] = Slot{};
    freeSlots_.push_back(link.slot);
    link.Clear();
    --colliderCount_;
}

void TriggerContacts::Share(const Collider& collider, const WorldShape& shape) {
    const PhysicsLink& link = collider.physicsLink();
    uint32_t s = link.slot;
    // One signed up since the last step has no room yet: the step makes its shape.
    if (!link.world || s >= sharedStep_.size() || slots_[s].collider != &collider || slots_[s].keepShape) return;
    shapes_[s] = shape;
    bounds_[s] = shape.Bounds();
    // With its filter and whether it is on: the collider pass then reads
    // nothing of the collider itself.
    layerBits_[s] = collider.layerBit();
    masks_[s] = collider.layerMask();
    isTrigger_[s] = collider.isTrigger;
    sharedOn_[s] = collider.isActiveAndEnabled();
    sharedStep_[s] = step_;
}

size_t TriggerContacts::contactCount() const {
    return static_cast<size_t>(
        std::count_if(contacts_.begin(), contacts_.end(), [this](const Pair& p) { return StillThere(p); }));
}

bool TriggerContacts::Reportable(const Pair& p) const {
    return StillThere(p) && slots_[p.slotLo].collider->isActiveAndEnabled() &&
           slots_[p.slotHi].collider->isActiveAndEnabled();
}

void TriggerContacts::Update(float cellSize) {
    FindPairs(cellSize);
    // Shapes handed over before this are spent.
    ++step_;
    SortOutChanges();
    // A callback may sign colliders up or off; that changes only the slots,
    // never these lists, so walking them stays safe.
    for (const Pair& p : exits_) Report(p, false);
    for (const Pair& p : enters_) Report(p, true);
}

void TriggerContacts::FindPairs(float cellSize) {
    ReadColliders();
    RebuildSettledGrids(cellSize);
    FindSettledPairs();
    FindMovingPairs(cellSize);
    // The kept contacts involve settled colliders only, this step's finds at
    // least one moving one: the two lists never share a pair.
    found_.clear();
    std::merge(settledPairs_.begin(), settledPairs_.end(), moving_.begin(), moving_.end(), std::back_inserter(found_));
}

void TriggerContacts::ReadColliders() {
    size_t n = slots_.size();
    shapes_.resize(n);
    bounds_.resize(n);
    sharedStep_.resize(n);
    sharedOn_.resize(n);
    layerBits_.resize(n);
    masks_.resize(n);
    isTrigger_.resize(n);
    isLarge_.resize(n);
    liveSerial_.resize(n);
    settledSerial_.resize(n);
    settledAsTrigger_.resize(n);
    settledLayer_.resize(n);
    justSettled_.resize(n);
    movers_.clear();
    newlySettled_.clear();
    constexpr uint32_t kAhead = 16, kOwnerAhead = 8, kParentAhead = 4;
    bool ask = n >= kPrefetchFrom;
    // Whether the slot's collider must be read: a body handed over all of it.
    auto read = [this](uint32_t s) { return slots_[s].collider && sharedStep_[s] != step_; };
    for (uint32_t s = 0; s < n; ++s) {
        // Colliders lie all over the heap: ask for those a few slots ahead
        // (and the objects they sit on) while this one is read.
        if (ask && s + kAhead < n && read(s + kAhead)) {
            const char* ahead = reinterpret_cast<const char*>(slots_[s + kAhead].collider);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        if (ask && s + kOwnerAhead < n && read(s + kOwnerAhead))
            __builtin_prefetch(&slots_[s + kOwnerAhead].collider->gameObject().transform);
        // A child's pose is made through its parent: once the child is at hand.
        if (ask && s + kParentAhead < n && read(s + kParentAhead))
            if (const GameObject* parent = slots_[s + kParentAhead].collider->gameObject().parent())
                __builtin_prefetch(&parent->transform);
        if (sharedStep_[s] == step_) {
            // Handed over by its body this step: never kept, never settled.
            if (sharedOn_[s]) {
                movers_.push_back(s);
                continue;
            }
            if (settledSerial_[s]) Unsettle(s);
            liveSerial_[s] = 0;
            continue;
        }
        Collider* c = slots_[s].collider;
        uint64_t serial = slots_[s].serial;
        // Destroyed but not yet removed at the end of the frame.
        if (!c || !c->isActiveAndEnabled()) {
            if (settledSerial_[s]) Unsettle(s);
            liveSerial_[s] = 0;
            continue;
        }
        uint32_t bit = c->layerBit(), mask = c->layerMask();
        char trigger = c->isTrigger;
        if (!slots_[s].keepShape) {
            // What a body moves changes every step and is never settled (a
            // slot settled by an earlier collider was cleared at its sign-off).
            shapes_[s] = c->worldShape();
            bounds_[s] = shapes_[s].Bounds();
            layerBits_[s] = bit;
            masks_[s] = mask;
            isTrigger_[s] = trigger;
            movers_.push_back(s);
            continue;
        }
        bool changed = liveSerial_[s] != serial || bit != layerBits_[s] || mask != masks_[s] || trigger != isTrigger_[s];
        bool moved = false;
        const WorldShape& shape = c->CachedWorldShape(bounds_[s], &moved);
        changed |= moved;
        // A settled one already holds this very shape.
        if (changed || settledSerial_[s] != serial) shapes_[s] = shape;
        liveSerial_[s] = serial;
        if (settledSerial_[s] == serial && !changed) continue;
        if (settledSerial_[s]) Unsettle(s);
        layerBits_[s] = bit;
        masks_[s] = mask;
        isTrigger_[s] = trigger;
        if (changed) movers_.push_back(s);
        else Settle(s);
    }
    if (settledLeft_) {
        // A contact is kept only while both its colliders stay settled.
        settledPairs_.erase(std::remove_if(settledPairs_.begin(), settledPairs_.end(),
                                           [this](const Pair& p) {
                                               return settledSerial_[p.slotLo] != p.lo ||
                                                      settledSerial_[p.slotHi] != p.hi;
                                           }),
                            settledPairs_.end());
        settledLeft_ = false;
    }
}

void TriggerContacts::Settle(uint32_t s) {
    settledSerial_[s] = slots_[s].serial;
    settledAsTrigger_[s] = isTrigger_[s];
    int layer = __builtin_ctz(layerBits_[s]);
    settledLayer_[s] = static_cast<uint32_t>(layer);
    Settled& set = isTrigger_[s] ? settledTriggers_[layer] : settledSolids_[layer];
    set.members.push_back(s);
    (isTrigger_[s] ? staleTriggerLayers_ : staleSolidLayers_) |= layerBits_[s];
    newlySettled_.push_back(s);
    justSettled_[s] = 1;
}

void TriggerContacts::Unsettle(uint32_t s) {
    uint32_t layer = settledLayer_[s];
    Settled& set = settledAsTrigger_[s] ? settledTriggers_[layer] : settledSolids_[layer];
    set.members.erase(std::find(set.members.begin(), set.members.end(), s));
    (settledAsTrigger_[s] ? staleTriggerLayers_ : staleSolidLayers_) |= uint32_t{1} << layer;
    settledSerial_[s] = 0;
    settledLeft_ = true;
}

void TriggerContacts::RebuildSettledGrids(float cellSize) {
    if (cellSize != settledCellSize_) {
        settledCellSize_ = cellSize;
        staleTriggerLayers_ |= settledTriggerLayers_;
        staleSolidLayers_ |= settledSolidLayers_;
    }
    for (int trigger = 0; trigger < 2; ++trigger) {
        uint32_t& stale = trigger ? staleTriggerLayers_ : staleSolidLayers_;
        uint32_t& inUse = trigger ? settledTriggerLayers_ : settledSolidLayers_;
        for (; stale; stale &= stale - 1) {
            int layer = __builtin_ctz(stale);
            Settled& set = trigger ? settledTriggers_[layer] : settledSolids_[layer];
            // Few enough are checked whole faster than their cells are found.
            set.grid.Reset(cellSize, set.members.size() <= kListItems);
            for (uint32_t m : set.members) isLarge_[m] = set.grid.Add(m, bounds_[m]);
            set.grid.Build();
            uint32_t bit = uint32_t{1} << layer;
            inUse = set.members.empty() ? inUse & ~bit : inUse | bit;
        }
    }
}

void TriggerContacts::FindSettledPairs() {
    if (newlySettled_.empty()) return;
    size_t kept = settledPairs_.size();
    for (uint32_t s : newlySettled_) {
        candidates_.clear();
        QuerySettled(s, candidates_);
        uint64_t serial = slots_[s].serial;
        for (uint32_t t : candidates_) {
            if (t == s || !(masks_[t] & layerBits_[s])) continue;
            // Two colliders settled at this step find each other both: keep
            // the finding of the earlier one.
            if (justSettled_[t] && slots_[t].serial > serial) continue;
            AddSettledIfTouching(s, t, settledPairs_);
        }
    }
    for (uint32_t s : newlySettled_) justSettled_[s] = 0;
    std::sort(settledPairs_.begin() + static_cast<std::ptrdiff_t>(kept), settledPairs_.end());
    std::inplace_merge(settledPairs_.begin(), settledPairs_.begin() + static_cast<std::ptrdiff_t>(kept),
                       settledPairs_.end());
}

void TriggerContacts::FindMovingPairs(float cellSize) {
    moving_.clear();
    largeTriggers_.clear();
    layersInUse_ = 0;
    uint32_t queries[kLayers] = {}, triggers[kLayers] = {};
    // Queries are counted only for the layers that have moving triggers to
    // be gridded: an unfiltered collider meets all 32 layers.
    uint32_t triggerLayers = 0;
    for (uint32_t s : movers_) {
        isLarge_[s] = 0;
        if (!isTrigger_[s]) continue;
        ++triggers[__builtin_ctz(layerBits_[s])];
        triggerLayers |= layerBits_[s];
    }
    for (uint32_t s : movers_)
        for (uint32_t layers = masks_[s] & triggerLayers; layers; layers &= layers - 1) ++queries[__builtin_ctz(layers)];
    for (uint32_t s : movers_) {
        if (!isTrigger_[s]) continue;
        int layer = __builtin_ctz(layerBits_[s]);
        ContactGrid& grid = grids_[layer];
        if (!(layersInUse_ & layerBits_[s])) {
            grid.Reset(cellSize, queries[layer] <= kListQueries || triggers[layer] <= kListItems);
            layersInUse_ |= layerBits_[s];
        }
        if (grid.Add(s, bounds_[s])) {
            isLarge_[s] = 1;
            largeTriggers_.push_back(s);
        }
    }
    for (uint32_t layers = layersInUse_; layers; layers &= layers - 1) grids_[__builtin_ctz(layers)].Build();

    for (uint32_t s : movers_) {
        bool trigger = isTrigger_[s];
        candidates_.clear();
        // Settled colliders look for nothing: each moving one finds its own
        // pairs with them.
        if (masks_[s] & (settledTriggerLayers_ | (trigger ? settledSolidLayers_ : 0))) QuerySettled(s, candidates_);
        for (uint32_t t : candidates_)
            if (t != s && (masks_[t] & layerBits_[s])) AddSettledIfTouching(s, t, moving_);
        if (isLarge_[s]) continue;
        candidates_.clear();
        // Only triggers are in the grids, and every trigger that is not large
        // queries the grids of the layers it meets. So a pair of triggers on
        // two layers is found by the one on the lower layer alone: a trigger
        // looks only at the large items of lower layers, and a wall passes
        // over the crowd of perimeters below it, which find the wall instead.
        uint32_t lower = trigger ? layerBits_[s] - 1 : 0;
        for (uint32_t layers = masks_[s] & layersInUse_; layers; layers &= layers - 1) {
            int layer = __builtin_ctz(layers);
            if (lower & (uint32_t{1} << layer)) grids_[layer].QueryLarge(bounds_[s], candidates_);
            else grids_[layer].Query(bounds_[s], candidates_);
        }
        for (uint32_t t : candidates_) {
            if (t == s || !(masks_[t] & layerBits_[s])) continue;
            // Two triggers of one layer find each other twice: keep the
            // finding of the earlier one.
            bool laterSerial = slots_[s].serial > slots_[t].serial;
            if (trigger && !isLarge_[t] && layerBits_[t] == layerBits_[s] && laterSerial) continue;
            // Two triggers that both query are tested with the earlier one
            // first, whichever of them found the pair, so the overlap test
            // sees them in one order on every run.
            if (trigger && !isLarge_[t] && laterSerial) AddIfTouching(t, s, moving_);
            else AddIfTouching(s, t, moving_);
        }
    }
    for (size_t i = 0; i < largeTriggers_.size(); ++i)
        for (size_t j = i + 1; j < largeTriggers_.size(); ++j) {
            uint32_t s = largeTriggers_[i], t = largeTriggers_[j];
            if ((masks_[s] & layerBits_[t]) && (masks_[t] & layerBits_[s]) && bounds_[s].Overlaps(bounds_[t]))
                AddIfTouching(s, t, moving_);
        }
    std::sort(moving_.begin(), moving_.end());
}

void TriggerContacts::AddSettledIfTouching(uint32_t s, uint32_t t, std::vector<Pair>& out) {
    // Whether t is large counts only for a settled t, as s is the side that
    // queried; a moving t here is never large (large movers do not query).
    if (!isTrigger_[s]) AddIfTouching(s, t, out);
    else if (!isTrigger_[t]) AddIfTouching(t, s, out);
    else if (isLarge_[t]) AddIfTouching(s, t, out);
    else if (slots_[t].serial < slots_[s].serial) AddIfTouching(t, s, out);
    else AddIfTouching(s, t, out);
}

void TriggerContacts::AddIfTouching(uint32_t s, uint32_t t, std::vector<Pair>& out) {
    if (&slots_[s].collider->gameObject() == &slots_[t].collider->gameObject()) return;
    if (!ShapesOverlap(shapes_[s], shapes_[t])) return;
    bool sFirst = slots_[s].serial < slots_[t].serial;
    out.push_back(sFirst ? Pair{slots_[s].serial, slots_[t].serial, s, t}
                         : Pair{slots_[t].serial, slots_[s].serial, t, s});
}

void TriggerContacts::SortOutChanges() {
    enters_.clear();
    exits_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
            // Ended. Parting reports an exit; a collider gone from the step
            // drops the contact silently.
            if (Reportable(contacts_[i])) exits_.push_back(contacts_[i]);
            ++i;
        } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
            enters_.push_back(found_[j]);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    contacts_.swap(found_);
}

void TriggerContacts::Report(const Pair& p, bool enter) {
    if (!StillThere(p)) return;
    Collider& lo = *slots_[p.slotLo].collider;
    Collider& hi = *slots_[p.slotHi].collider;
    Deliver(p, lo, hi, enter);
    Deliver(p, hi, lo, enter);
}

void TriggerContacts::Deliver(const Pair& p, Collider& receiver, Collider& other, bool enter) {
    GameObject& object = receiver.gameObject();
    // Components added by a callback hear of the next contacts, not this one.
    size_t count = object.components().size();
    for (size_t i = 0; i < count && i < object.components().size(); ++i) {
        // A callback switched one of the two off: the contact is dropped.
        if (!StillThere(p)) return;
        Component* c = object.components()[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter(other);
        else c->OnTriggerExit(other);
    }
}

}  // namespace engine
