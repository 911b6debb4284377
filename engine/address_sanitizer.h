#pragma once
// Whether the address sanitizer watches this build (gcc says so in a macro
// of its own, clang through __has_feature), and the calls that tell it which
// memory the engine's own pools hand out and take back.

#if defined(__SANITIZE_ADDRESS__)
#define BEARSIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BEARSIM_ASAN 1
#endif
#endif

#if defined(BEARSIM_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define BEARSIM_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define BEARSIM_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
// Memory the leak check should search for links to live blocks.
#define BEARSIM_LEAK_ROOT(p, n) __lsan_register_root_region((p), (n))
#else
#define BEARSIM_POISON(p, n) ((void)(p), (void)(n))
#define BEARSIM_UNPOISON(p, n) ((void)(p), (void)(n))
#define BEARSIM_LEAK_ROOT(p, n) ((void)(p), (void)(n))
#endif
