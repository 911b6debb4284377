#pragma once
// The components a scene calls each frame for one kind of update, in the
// order they were signed up, with one bit each for whether a call is due:
// the component is still listed and its update is not idle.
//
// A crowd's lists are mostly idle entries (particle effects waiting to be
// played, sound sources that have finished) and the holes left by removed
// components. The walk finds the next due entry from the bits, sixty-four
// entries a word, instead of reading every entry.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Component;

class CallList {
public:
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }
    bool due(size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1; }

    // Appended at the end; returns its slot.
    size_t Add(Component* c, bool idle) {
        size_t slot = items_.size();
        items_.push_back(c);
        if (slot % 64 == 0) bits_.push_back(0);
        SetDue(slot, !idle);
        return slot;
    }
    // Leaves a hole, so the slots after it stay where they are.
    void Remove(size_t slot) {
        items_[slot] = nullptr;
        SetDue(slot, false);
    }
    void SetIdle(size_t slot, bool idle) { SetDue(slot, items_[slot] && !idle); }

    // The first due entry at `from` or after it and before `end` (at most
    // size()), else `end`. Read afresh each time: a call may change what is
    // due further on.
    size_t NextDue(size_t from, size_t end) const {
        if (from >= end) return end;
        size_t word = from / 64;
        uint64_t bits = bits_[word] & (~uint64_t{0} << (from % 64));
        size_t lastWord = (end - 1) / 64;
        while (!bits) {
            if (++word > lastWord) return end;
            bits = bits_[word];
        }
        size_t at = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
        return at < end ? at : end;
    }

    // Drops the holes; `moved(c, slot)` tells each kept component its new slot.
    template <class Moved>
    void Compact(Moved moved) {
        CallList kept;
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]) moved(*items_[i], kept.Add(items_[i], !due(i)));
        *this = std::move(kept);
    }

private:
    void SetDue(size_t slot, bool on) {
        uint64_t bit = uint64_t{1} << (slot % 64);
        if (on) bits_[slot / 64] |= bit;
        else bits_[slot / 64] &= ~bit;
    }

    std::vector<Component*> items_;
    std::vector<uint64_t> bits_;
};

}  // namespace engine
