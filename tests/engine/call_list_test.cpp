/*
 * Tests a list of component pointers that finds the next entry which is neither removed nor idle.
 * The first test drives the list and a simple model through the same random steps and compares
 * their answers; the second checks what compacting does to order, idle marks and slots. Removed
 * entries keep their slots until Compact closes the gaps.
 */
#include "engine/call_list.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Stand-ins: the list only keeps the pointers.
Component* Fake(size_t i) { return reinterpret_cast<Component*>(static_cast<std::uintptr_t>((i + 1) * 16)); }

// The plain counterpart of the list: a null item is a removed slot, which keeps its place so that
// slot numbers match on both sides.
struct Model {
    std::vector<Component*> items;
    std::vector<bool> idle;
    bool Due(size_t i) const { return items[i] && !idle[i]; }
    // Gives end when nothing is due, also when from is already at or past end.
    size_t NextDue(size_t from, size_t end) const {
        for (size_t i = from; i < end; ++i)
            if (Due(i)) return i;
        return end;
    }
};

// Random sign-ups, removals and idle switches over several words, long runs
// of idle entries among them; every answer is checked against a plain scan.
TEST(CallList, FindsTheSameDueEntriesAsAScanOfEveryEntry) {
    // A fixed seed, so a failure comes back at the same step.
    std::mt19937 random(7);
    CallList list;
    Model model;
    for (int step = 0; step < 3000; ++step) {
        // Of the ten values, 0 to 3 add an entry, 4 and 5 remove one, and 6 to 9 switch an idle
        // mark. An empty model forces an add, since the slot below is taken modulo its size.
        int what = static_cast<int>(random() % 10);
        if (what < 4 || model.items.empty()) {
            // Mostly idle, as a crowd's lists are.
            bool idle = random() % 4 != 0;
            EXPECT_EQ(list.Add(Fake(model.items.size()), idle), model.items.size());
            model.items.push_back(Fake(model.items.size()));
            model.idle.push_back(idle);
        } else {
            size_t slot = random() % model.items.size();
            if (what < 6) {
                // A slot may be drawn again after its removal; the list is then left alone.
                if (model.items[slot]) list.Remove(slot);
                model.items[slot] = nullptr;
                model.idle[slot] = false;
            } else if (model.items[slot]) {
                bool idle = random() % 2;
                list.SetIdle(slot, idle);
                model.idle[slot] = idle;
            }
        }
        if (step % 50) continue;
        ASSERT_EQ(list.size(), model.items.size());
        size_t n = model.items.size();
        // Starts run to one past the size, where the answer must be the end itself. The ends give
        // the whole rest, a single entry and a run of 70, each capped at the size.
        for (size_t from = 0; from <= n + 1; ++from)
            for (size_t end : {n, from + 1 < n ? from + 1 : n, from + 70 < n ? from + 70 : n})
                ASSERT_EQ(list.NextDue(from, end), model.NextDue(from, end)) << "from " << from << " end " << end;
    }
}

TEST(CallList, CompactingKeepsOrderAndIdleAndTellsTheNewSlots) {
    CallList list;
    for (size_t i = 0; i < 200; ++i) list.Add(Fake(i), i % 3 == 0);
    for (size_t i = 0; i < 200; i += 2) list.Remove(i);
    std::vector<std::pair<Component*, size_t>> moved;
    list.Compact([&](Component& c, size_t slot) { moved.emplace_back(&c, slot); });
    ASSERT_EQ(list.size(), 100u);
    ASSERT_EQ(moved.size(), 100u);
    for (size_t k = 0; k < 100; ++k) {
        // The even entries are gone, so the survivor at k was 2k + 1. Slot 1 holds old entry 3,
        // which was added idle and is not due; slot 2 holds old entry 5, which is due.
        size_t was = 2 * k + 1;
        EXPECT_EQ(moved[k], std::make_pair(Fake(was), k));
        EXPECT_EQ(list[k], Fake(was));
        EXPECT_EQ(list.due(k), was % 3 != 0) << "entry " << k;
    }
}

}  // namespace
}  // namespace engine
