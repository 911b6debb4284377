/*
 * Builds, on first use, the reflection entry that exposes a fossil's chest index.
 */
#include "family/collectable_fossil.h"

const engine::ClassInfo& CollectableFossil::StaticInfo() {
    static const engine::ClassInfo info =
        engine::ClassBuilder<CollectableFossil>("CollectableFossil").field("index", &CollectableFossil::index).build();
    return info;
}
