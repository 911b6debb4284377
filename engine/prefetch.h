#pragma once
// Asking memory ahead for what a walk over many objects will read. A crowd's
// components and objects lie all over the heap, and a walk waits at each one
// unless its lines were asked for a few entries earlier. A walk over fewer
// entries than kPrefetchFrom finds them in the cache anyway, so it asks for
// nothing: there the asking is only extra work.

#include <cstddef>

namespace engine {

// Some hundreds of entries, with the few kilobytes each leads to, stay in
// the cache from one frame to the next.
constexpr size_t kPrefetchFrom = 512;
constexpr size_t kCacheLine = 64;

inline void PrefetchLines(const void* p, size_t lines) {
    for (size_t i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + i * kCacheLine);
}

}  // namespace engine
