#pragma once
// Blocks of one size handed out from chunks of their own, so that objects of
// one class made one after another lie next to each other in memory.
//
// A crowd's frame walks the same few components of every animal (the
// wanderers, the sound sources, the bodies, the clips) and each animal's
// objects. Made with the general heap, each of those sits between the
// strings, vectors and other classes' objects made at the same time, and
// a crowd too large for the cache pays a miss for every one. From a pool of
// their own class, the ones walked one after another share pages and often
// lines, and far less of the cache is spent on what the walk does not read.
//
// A freed block goes back to its pool for the next object of that class.
// A class's pool keeps its chunks for the whole run, which suits objects
// that pools and scenes keep for the whole session; a pool made on its own
// gives its chunks back when it goes. Chunks come from the page arena, on
// huge pages where the system has them. Single-threaded, as the scene is.

#include <cstddef>
#include <new>

#include "engine/address_sanitizer.h"
#include "engine/page_arena.h"


namespace engine {

class SlabPool {
public:
    // Blocks are rounded up to this at least, the general heap's alignment.
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    // The first chunk holds this many blocks and each next one twice as many,
    // up to kLargestChunk bytes: a class made a few times costs a few blocks,
    // a crowd's classes get large chunks.
    static constexpr std::size_t kFirstBlocks = 8;
    static constexpr std::size_t kLargestChunk = std::size_t{1} << 18;

    // A free block holds the link to the next one, so none is smaller than
    // it. A block is a whole number of its alignment, so every one in a
    // chunk is aligned.
    explicit SlabPool(std::size_t blockSize, std::size_t align = kAlign)
        : align_(align < kAlign ? kAlign : align),
          block_(((blockSize < sizeof(void*) ? sizeof(void*) : blockSize) + align_ - 1) / align_ * align_) {}
    // Its blocks go with it: only a pool whose objects are all gone may go.
    ~SlabPool() {
        while (chunks_) {
            char* next = *reinterpret_cast<char**>(chunks_);
            std::size_t bytes = *reinterpret_cast<std::size_t*>(chunks_ + sizeof(char*));
            PageArena::Give(chunks_, bytes, align_);
            chunks_ = next;
        }
    }
    SlabPool(const SlabPool&) = delete;
    SlabPool& operator=(const SlabPool&) = delete;

    std::size_t blockSize() const { return block_; }

    void* Take() {
        if (free_) {
            void* p = free_;
            BEARSIM_UNPOISON(p, block_);
            free_ = *static_cast<void**>(p);
            return p;
        }
        if (next_ == end_) Grow();
        void* p = next_;
        next_ += block_;
        BEARSIM_UNPOISON(p, block_);
        return p;
    }

    void Give(void* p) {
        if (!p) return;
        *static_cast<void**>(p) = free_;
        free_ = p;
        // A use after free is still caught where the sanitizer watches.
        BEARSIM_POISON(p, block_);
    }

    // The pool of blocks of T's size. Made on first use and never destroyed,
    // so objects freed while the program exits still have a pool to go to.
    template <class T>
    static SlabPool& For() {
        static SlabPool* pool = new SlabPool(sizeof(T), alignof(T));
        return *pool;
    }

private:
    void Grow() {
        std::size_t blocks = chunkBlocks_;
        if (blocks > 1 && block_ * blocks > kLargestChunk) blocks = kLargestChunk / block_ > 0 ? kLargestChunk / block_ : 1;
        std::size_t bytes = block_ * blocks;
        // Chunks stay reachable through the list, so a leak check at exit
        // does not count them.
        auto* chunk = static_cast<char*>(PageArena::Take(bytes + align_, align_));
        // The chunk starts with the link to the one before and its own size.
        *reinterpret_cast<char**>(chunk) = chunks_;
        *reinterpret_cast<std::size_t*>(chunk + sizeof(char*)) = bytes + align_;
        chunks_ = chunk;
        next_ = chunk + align_;
        end_ = next_ + bytes;
        BEARSIM_POISON(next_, bytes);
        if (block_ * chunkBlocks_ < kLargestChunk) chunkBlocks_ *= 2;
    }

    std::size_t align_;
    std::size_t block_;
    std::size_t chunkBlocks_ = kFirstBlocks;
    char* next_ = nullptr;
    char* end_ = nullptr;
    void* free_ = nullptr;
    char* chunks_ = nullptr;
};

// For a class's own operator new and delete: T's pool for an object of T's
// size. A class derived from T without its own pooling is larger, and goes
// to the general heap.
template <class T>
void* PooledNew(std::size_t n) {
    if (n == sizeof(T)) return SlabPool::For<T>().Take();
    if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) return ::operator new(n, std::align_val_t{alignof(T)});
    else return ::operator new(n);
}
template <class T>
void PooledDelete(void* p, std::size_t n) {
    if (n == sizeof(T)) SlabPool::For<T>().Give(p);
    else if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__) ::operator delete(p, std::align_val_t{alignof(T)});
    else ::operator delete(p);
}

// For std::allocate_shared and the containers: one object at a time from the
// pool of its own type, so the small blocks a crowd's objects keep beside
// them (a shared handle's count, say) lie together too.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n == 1) return static_cast<T*>(SlabPool::For<T>().Take());
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1) SlabPool::For<T>().Give(p);
        else ::operator delete(p, std::align_val_t{alignof(T)});
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
};

}  // namespace engine
