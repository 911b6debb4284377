/*
 * Turns the scene's level index into one of the renderer's entries by matching names, so the two
 * lists may differ in order.
 */
#include "render/quality_levels.h"

namespace render {

const QualityLevel& QualityLevelOf(const engine::QualitySettings& quality) {
    if (quality.level >= 0 && quality.level < static_cast<int>(quality.names.size())) {
        const std::string& name = quality.names[static_cast<size_t>(quality.level)];
        for (const QualityLevel& level : kQualityLevels)
            if (name == level.name) return level;
    }
    return kQualityLevels[2];
}

}  // namespace render
