#pragma once
// Where the slab pools get their chunks: 2 MB stretches of memory, each
// aligned to 2 MB and marked for the kernel to back with one huge page.
//
// A crowd's frame touches a few lines of every animal's objects. From the
// general heap those lines lie on as many 4 KB pages as there are animals,
// far more than the processor keeps translations for, and with ten thousand
// animals nearly every line costs a page-table walk on top of its miss. On
// 2 MB pages the whole crowd's pooled objects need a few dozen translations.
//
// Where huge pages cannot be asked for (the browser, other systems) the
// chunks come from the general heap as before. Stretches are kept for the
// whole run; a chunk given back goes to the next chunk asked for of its
// size. Single-threaded, as the pools are.

#include <cstddef>

namespace engine {

class PageArena {
public:
    // A stretch: one huge page on the x86-64 and arm64 machines the game
    // runs on.
    static constexpr std::size_t kStretch = std::size_t{2} << 20;
    // Chunks larger than this come from the general heap: cut from a
    // stretch they would leave too much of it unused.
    static constexpr std::size_t kLargestChunk = kStretch / 4;

    // `bytes` of memory aligned to `align` (at most 4 KB); never null.
    static void* Take(std::size_t bytes, std::size_t align);
    // A chunk from Take with the same size and alignment.
    static void Give(void* chunk, std::size_t bytes, std::size_t align);

    // How many bytes of chunks the stretches hold, given back or not.
    static std::size_t bytesInStretches();
};

}  // namespace engine
