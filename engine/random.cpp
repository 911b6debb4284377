/*
 * Takes one 32-bit draw and scales it into the asked range, except that an empty int range returns
 * min without using up a draw.
 */
#include "engine/random.h"

namespace engine {

Random::Random(std::optional<uint32_t> seed) : gen_(seed ? *seed : std::random_device{}()) {}

float Random::Range(float min, float max) {
    // Dividing by 2^32 - 1 lets the top draw reach max exactly.
    double u = static_cast<double>(gen_()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // The product's high 32 bits stay below span: a draw of 2^31 with span 10 picks 5.
    uint64_t pick = (static_cast<uint64_t>(gen_()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

}  // namespace engine
