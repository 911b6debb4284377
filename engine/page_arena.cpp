#include "engine/page_arena.h"

#include <cstdint>
#include <new>
#include <vector>

#include "engine/address_sanitizer.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define BEARSIM_HUGE_PAGES 1
#endif

namespace engine {

namespace {

struct Freed {
    void* chunk;
    std::size_t bytes, align;
};

struct State {
    char* next = nullptr;
    char* end = nullptr;
    std::size_t inStretches = 0;
    std::vector<Freed> freed;
};

// Made on first use and never destroyed: chunks are given back while the
// program exits.
State& state() {
    static State* s = new State;
    return *s;
}

bool FromStretch(std::size_t bytes) {
#ifdef BEARSIM_HUGE_PAGES
    return bytes <= PageArena::kLargestChunk;
#else
    (void)bytes;
    return false;
#endif
}

#ifdef BEARSIM_HUGE_PAGES
// A stretch aligned to its own size: the kernel backs only aligned 2 MB
// with a huge page. Asking twice the size and giving back the ends finds one.
char* NewStretch() {
    constexpr std::size_t n = PageArena::kStretch;
    void* raw = mmap(nullptr, 2 * n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    auto at = reinterpret_cast<std::uintptr_t>(raw);
    std::uintptr_t aligned = (at + n - 1) & ~(n - 1);
    if (aligned > at) munmap(raw, aligned - at);
    if (std::uintptr_t tail = at + 2 * n - (aligned + n)) munmap(reinterpret_cast<void*>(aligned + n), tail);
    auto* stretch = reinterpret_cast<char*>(aligned);
    // Only advice: a kernel without huge pages to spare uses small ones.
    madvise(stretch, n, MADV_HUGEPAGE);
    // The leak check looks for live blocks through the heap; the pooled
    // objects here hold the only links to many of them.
    BEARSIM_LEAK_ROOT(stretch, n);
    return stretch;
}
#endif

}  // namespace

void* PageArena::Take(std::size_t bytes, std::size_t align) {
    if (!FromStretch(bytes)) return ::operator new(bytes, std::align_val_t{align});
    State& s = state();
    for (std::size_t i = 0; i < s.freed.size(); ++i)
        if (s.freed[i].bytes == bytes && s.freed[i].align == align) {
            void* chunk = s.freed[i].chunk;
            s.freed[i] = s.freed.back();
            s.freed.pop_back();
            return chunk;
        }
#ifdef BEARSIM_HUGE_PAGES
    auto at = reinterpret_cast<std::uintptr_t>(s.next);
    std::uintptr_t aligned = (at + align - 1) & ~(std::uintptr_t{align} - 1);
    if (!s.next || aligned + bytes > reinterpret_cast<std::uintptr_t>(s.end)) {
        // What is left of the last stretch stays unused: at most a quarter.
        s.next = NewStretch();
        s.end = s.next + kStretch;
        aligned = reinterpret_cast<std::uintptr_t>(s.next);
    }
    s.next = reinterpret_cast<char*>(aligned + bytes);
    s.inStretches += bytes;
    return reinterpret_cast<void*>(aligned);
#else
    return nullptr;
#endif
}

void PageArena::Give(void* chunk, std::size_t bytes, std::size_t align) {
    if (!chunk) return;
    if (!FromStretch(bytes)) {
        ::operator delete(chunk, std::align_val_t{align});
        return;
    }
    state().freed.push_back({chunk, bytes, align});
}

std::size_t PageArena::bytesInStretches() { return state().inStretches; }

}  // namespace engine
