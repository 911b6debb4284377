#pragma once
// Timed calls and timed sequences of every component in a scene. Due calls
// run once per frame after the updates, in order of due time and then of
// scheduling; a call or sequence step scheduled while they run waits for the
// next frame, so nothing runs twice in one frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    // Timed calls. A negative period means once.
    void Schedule(Component* owner, const std::string& method, double due, double period);
    void Cancel(Component* owner);
    void Cancel(Component* owner, const std::string& method);
    bool IsPending(const Component* owner) const;
    bool IsPending(const Component* owner, const std::string& method) const;
    // Runs every call due at `now`; `call` invokes the method by name.
    void RunDue(double now, const std::function<void(Component&, const std::string&)>& call);

    // Timed sequences. Start runs the first step at once.
    void Start(Component* owner, const std::string& name, Routine routine, double now, uint64_t frame);
    void Stop(Component* owner);
    void Stop(Component* owner, const std::string& name);
    bool IsRunning(const Component* owner, const std::string& name) const;
    void ResumeDue(double now, uint64_t frame);

    // The component is going away: forget everything it scheduled.
    void Forget(Component* owner);

    size_t pendingCalls() const { return calls_.size(); }
    size_t runningRoutines() const { return routines_.size(); }

private:
    using Id = uint64_t;
    struct Slot {
        double due;
        uint64_t order;
        Id id;
        bool operator>(const Slot& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    using Heap = std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>>;

    struct Call {
        Component* owner;
        std::string method;
        double due;
        double period;
    };
    struct Running {
        Component* owner;
        std::string name;
        Routine routine;
        double wake = 0;
        uint64_t sleptInFrame = 0;
        bool stopRequested = false;
    };

    void Push(Heap& heap, std::vector<Slot>& incoming, bool deferring, double due, Id id);
    void Unlink(std::unordered_map<Component*, std::vector<Id>>& index, Component* owner, Id id);
    // Resumes one step; returns false when the routine is finished or stopped.
    bool Step(Id id, Running& r, double now, uint64_t frame);
    void Erase(Id id);

    uint64_t nextOrder_ = 0;
    Id nextId_ = 1;

    std::unordered_map<Id, Call> calls_;
    std::unordered_map<Component*, std::vector<Id>> callsOf_;
    Heap callHeap_;
    std::vector<Slot> callIncoming_;
    bool runningCalls_ = false;

    std::unordered_map<Id, std::unique_ptr<Running>> routines_;
    std::unordered_map<Component*, std::vector<Id>> routinesOf_;
    Heap routineHeap_;
    std::vector<Slot> routineIncoming_;
    bool resumingRoutines_ = false;
    std::vector<Id> resumeStack_;
};

}  // namespace engine
