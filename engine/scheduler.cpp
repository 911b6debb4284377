/*
 * Timed calls and routines are each kept in three places: a table by id that owns the record, an
 * index of ids per owner, and a heap of slots ordered by due time. The tables decide what is
 * alive. Cancelling or stopping leaves the slot in the heap, and the run loops drop it when its id
 * is no longer found, which works because ids are never reused. Slots pushed while a loop runs go
 * to an incoming list that the next pass merges first.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace engine {

// Each push takes a fresh order number, so slots with equal due times come out in the order they
// were pushed.
void Scheduler::Push(Heap& heap, std::vector<Slot>& incoming, bool deferring, double due, Id id) {
    Slot slot{due, nextOrder_++, id};
    if (deferring) incoming.push_back(slot);
    else heap.push(slot);
}

// An owner's entry goes away with its last id; IsPending(owner) relies on this, since it only
// checks that the entry exists.
void Scheduler::Unlink(std::unordered_map<Component*, std::vector<Id>>& index, Component* owner, Id id) {
    auto it = index.find(owner);
    if (it == index.end()) return;
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
    if (ids.empty()) index.erase(it);
}

void Scheduler::Schedule(Component* owner, const std::string& method, double due, double period) {
    Id id = nextId_++;
    calls_.emplace(id, Call{owner, method, due, period});
    callsOf_[owner].push_back(id);
    Push(callHeap_, callIncoming_, runningCalls_, due, id);
}

void Scheduler::Cancel(Component* owner) {
    auto it = callsOf_.find(owner);
    if (it == callsOf_.end()) return;
    for (Id id : it->second) calls_.erase(id);
    callsOf_.erase(it);
}

void Scheduler::Cancel(Component* owner, const std::string& method) {
    auto it = callsOf_.find(owner);
    if (it == callsOf_.end()) return;
    auto& ids = it->second;
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](Id id) {
                                 auto c = calls_.find(id);
                                 if (c == calls_.end() || c->second.method != method) return false;
                                 calls_.erase(c);
                                 return true;
                             }),
              ids.end());
    if (ids.empty()) callsOf_.erase(it);
}

// The const_cast only serves the lookup: the pointer is a key here and is not dereferenced.
bool Scheduler::IsPending(const Component* owner) const {
    return callsOf_.count(const_cast<Component*>(owner)) != 0;
}

bool Scheduler::IsPending(const Component* owner, const std::string& method) const {
    auto it = callsOf_.find(const_cast<Component*>(owner));
    if (it == callsOf_.end()) return false;
    for (Id id : it->second) {
        auto c = calls_.find(id);
        if (c != calls_.end() && c->second.method == method) return true;
    }
    return false;
}

// Owners are dereferenced here, so a component must be forgotten before it is destroyed.
void Scheduler::RunDue(double now, const std::function<void(Component&, const std::string&)>& call) {
    for (const Slot& s : callIncoming_) callHeap_.push(s);
    callIncoming_.clear();
    runningCalls_ = true;
    while (!callHeap_.empty() && callHeap_.top().due <= now) {
        Slot slot = callHeap_.top();
        callHeap_.pop();
        auto it = calls_.find(slot.id);
        // Cancelled, or an old slot of a repeating call.
        if (it == calls_.end() || it->second.due != slot.due) continue;
        // Owner and method are copied because the call may cancel or schedule others, which can
        // erase this record or rehash the table.
        Component* owner = it->second.owner;
        std::string method = it->second.method;
        if (it->second.period >= 0) {
            // A repeating call runs at most once per frame; if it fell behind it
            // catches up one period per frame.
            it->second.due += std::max(it->second.period, 1e-6);
            Push(callHeap_, callIncoming_, true, it->second.due, slot.id);
        } else {
            // Removed before the call runs, so the method sees itself as no longer pending and can
            // schedule itself again.
            calls_.erase(it);
            Unlink(callsOf_, owner, slot.id);
        }
        call(*owner, method);
    }
    runningCalls_ = false;
}

void Scheduler::Start(Component* owner, const std::string& name, Routine routine, double now, uint64_t frame) {
    if (!routine.Valid()) return;
    Id id = nextId_++;
    auto running = std::make_unique<Running>(Running{owner, name, std::move(routine)});
    // The record is on the heap, so this reference survives a rehash if the first step starts
    // other routines. It is registered before that step so that Stop can find it.
    Running& r = *running;
    routines_.emplace(id, std::move(running));
    routinesOf_[owner].push_back(id);
    if (Step(id, r, now, frame)) Push(routineHeap_, routineIncoming_, resumingRoutines_, r.wake, id);
}

bool Scheduler::Step(Id id, Running& r, double now, uint64_t frame) {
    // A stack, because a routine's step may start another routine, which nests a second Resume
    // inside the first.
    resumeStack_.push_back(id);
    float wait = r.routine.Resume();
    resumeStack_.pop_back();
    if (r.routine.Done() || r.stopRequested) {
        // This destroys r, so callers must not touch it after a false result.
        Erase(id);
        return false;
    }
    r.wake = now + wait;
    r.sleptInFrame = frame;
    return true;
}

void Scheduler::Erase(Id id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    Unlink(routinesOf_, it->second->owner, id);
    routines_.erase(it);
}

void Scheduler::ResumeDue(double now, uint64_t frame) {
    for (const Slot& s : routineIncoming_) routineHeap_.push(s);
    routineIncoming_.clear();
    resumingRoutines_ = true;
    while (!routineHeap_.empty() && routineHeap_.top().due <= now) {
        Slot slot = routineHeap_.top();
        routineHeap_.pop();
        auto it = routines_.find(slot.id);
        if (it == routines_.end()) continue;
        Running& r = *it->second;
        // A routine started in frame 7 with a wait of 0 is already due in that frame's pass; it is
        // put back and resumes in frame 8.
        if (r.sleptInFrame == frame) {
            // Went to sleep during this frame: a wait always spans a frame.
            Push(routineHeap_, routineIncoming_, true, r.wake, slot.id);
            continue;
        }
        if (Step(slot.id, r, now, frame)) Push(routineHeap_, routineIncoming_, true, r.wake, slot.id);
    }
    resumingRoutines_ = false;
}

void Scheduler::Stop(Component* owner) {
    auto it = routinesOf_.find(owner);
    if (it == routinesOf_.end()) return;
    // A copy, because Erase shrinks the indexed list and may remove the owner's entry during the
    // loop.
    std::vector<Id> ids = it->second;
    for (Id id : ids) {
        auto r = routines_.find(id);
        if (r == routines_.end()) continue;
        if (std::find(resumeStack_.begin(), resumeStack_.end(), id) != resumeStack_.end())
            r->second->stopRequested = true;  // it is running right now; it ends when it suspends
        else
            Erase(id);
    }
}

void Scheduler::Stop(Component* owner, const std::string& name) {
    auto it = routinesOf_.find(owner);
    if (it == routinesOf_.end()) return;
    std::vector<Id> ids = it->second;
    for (Id id : ids) {
        auto r = routines_.find(id);
        if (r == routines_.end() || r->second->name != name) continue;
        if (std::find(resumeStack_.begin(), resumeStack_.end(), id) != resumeStack_.end())
            r->second->stopRequested = true;
        else
            Erase(id);
    }
}

// A routine asked to stop counts as not running, even while its current step is still finishing.
bool Scheduler::IsRunning(const Component* owner, const std::string& name) const {
    auto it = routinesOf_.find(const_cast<Component*>(owner));
    if (it == routinesOf_.end()) return false;
    for (Id id : it->second) {
        auto r = routines_.find(id);
        if (r != routines_.end() && r->second->name == name && !r->second->stopRequested) return true;
    }
    return false;
}

void Scheduler::Forget(Component* owner) {
    Cancel(owner);
    Stop(owner);
}

}  // namespace engine
