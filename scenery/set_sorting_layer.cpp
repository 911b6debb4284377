/*
 * Puts the assigned particle effect into the foreground layer with the configured order when the
 * component awakes, or does nothing if no effect is assigned.
 */
#include "scenery/set_sorting_layer.h"

namespace {
const char* const kForegroundLayer = "Foreground";
}  // namespace

const engine::ClassInfo& SetSortingLayer::StaticInfo() {
    static const engine::ClassInfo info = engine::ClassBuilder<SetSortingLayer>("SetSortingLayer")
                                              .field("sortingOrder", &SetSortingLayer::sortingOrder)
                                              .field("_particleSystem", &SetSortingLayer::_particleSystem)
                                              .build();
    return info;
}

void SetSortingLayer::Awake() {
    if (!_particleSystem) return;
    // Both values are written only here, so changing sortingOrder later does not reach the effect
    // by itself.
    _particleSystem->sortingLayer = kForegroundLayer;
    _particleSystem->sortingOrder = sortingOrder;
}
