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
// How far a moving collider's look into the settled grids reaches past its
// bounds, in world units: an animal running at 10 m/s moves 0.2 a step, so
// one look serves it for some twenty steps, and the walls and zones it may
// find within that much more are few.
constexpr float kReachMargin = 4;

// Whether `inner` lies within `outer` on every axis (false for a NaN side).
bool Inside(const Aabb& inner, const Aabb& outer) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z &&
           inner.max.x <= outer.max.x && inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}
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
    reach_.resize(n);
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
            const GameObject* parent = c->gameObject().parent();
            shapes_[s] = parent && !parent->parent() ? c->ShapeUnder(parent->transform) : c->worldShape();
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
    // Every look into the old grids is spent.
    if (staleTriggerLayers_ | staleSolidLayers_) ++settledGeneration_;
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

void TriggerContacts::NearSettled(uint32_t s, std::vector<uint32_t>& out) {
    const Reach& r = reach_[s];
    const Aabb& bounds = bounds_[s];
    if (r.serial != slots_[s].serial || r.generation != settledGeneration_ || r.mask != masks_[s] ||
        r.trigger != isTrigger_[s] || !Inside(bounds, r.box)) {
        LookIntoSettled(s, out);
        return;
    }
    for (uint32_t i = 0; i < r.count; ++i)
        if (bounds_[r.found[i]].Overlaps(bounds)) out.push_back(r.found[i]);
}

void TriggerContacts::LookIntoSettled(uint32_t s, std::vector<uint32_t>& out) {
    Reach& r = reach_[s];
    const Aabb& bounds = bounds_[s];
    Vec3 margin{kReachMargin, kReachMargin, kReachMargin};
    Aabb grown{bounds.min - margin, bounds.max + margin};
    size_t from = out.size();
    QuerySettled(s, grown, out);
    size_t found = out.size() - from;
    // More than it keeps: this step's finds alone, and a new look next step.
    r.serial = found <= kReachKept ? slots_[s].serial : 0;
    r.box = grown;
    r.generation = settledGeneration_;
    r.mask = masks_[s];
    r.trigger = isTrigger_[s];
    r.count = static_cast<uint8_t>(found <= kReachKept ? found : 0);
    for (uint32_t i = 0; i < r.count; ++i) r.found[i] = out[from + i];
    // Only those that overlap the bounds themselves stay.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(),
                             [&](uint32_t t) { return !bounds_[t].Overlaps(bounds); }),
              out.end());
}

void TriggerContacts::FindMovingPairs(float cellSize) {
    moving_.clear();
    largeTriggers_.clear();
    layersInUse_ = 0;
    uint32_t queries[kLayers] = {}, triggers[kLayers] = {};
    uint32_t triggerLayers = 0;
    for (uint32_t s : movers_) {
        isLarge_[s] = 0;
        if (!isTrigger_[s]) continue;
        ++triggers[__builtin_ctz(layerBits_[s])];
        triggerLayers |= layerBits_[s];
    }
    // A layer of few triggers is a list whoever queries it: only the crowded
    // ones need their queries counted, and most movers meet none of them.
    uint32_t crowded = 0;
    for (uint32_t layers = triggerLayers; layers; layers &= layers - 1)
        if (triggers[__builtin_ctz(layers)] > kListItems) crowded |= layers & -layers;
    if (crowded)
        for (uint32_t s : movers_)
            for (uint32_t layers = masks_[s] & crowded; layers; layers &= layers - 1) ++queries[__builtin_ctz(layers)];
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
        if (masks_[s] & (settledTriggerLayers_ | (trigger ? settledSolidLayers_ : 0))) NearSettled(s, candidates_);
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
        const Aabb& box = bounds_[s];
        for (uint32_t layers = masks_[s] & layersInUse_; layers; layers &= layers - 1) {
            int layer = __builtin_ctz(layers);
            const ContactGrid& grid = grids_[layer];
            if (lower & (uint32_t{1} << layer)) {
                if (grid.MayFindLarge(box)) grid.QueryLarge(box, candidates_);
            } else if (grid.MayFind(box)) {
                grid.Query(box, candidates_);
            }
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
