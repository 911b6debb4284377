/*
 * Makes the strewing settings known to the reflection system by name. The description is built on
 * the first call, and later calls return a reference to that same object.
 */
#include "scenery/terrain_rand.h"

const engine::ClassInfo& TerrainRand::StaticInfo() {
    using T = TerrainRand;
    static const engine::ClassInfo info = engine::ClassBuilder<T>("TerrainRand")
                                              .field("scatterPrefab", &T::scatterPrefab)
                                              .field("count", &T::count)
                                              .field("randomRotationX", &T::randomRotationX)
                                              .field("randomRotationY", &T::randomRotationY)
                                              .field("randomRotationZ", &T::randomRotationZ)
                                              .build();
    return info;
}
