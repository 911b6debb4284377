#pragma once
// The one random source of a play. Unseeded it draws from the device's entropy;
// a seed makes a run repeatable. The mapping from raw numbers to ranges is our
// own, so a seed gives the same draws with every standard library.

#include <cstdint>
#include <optional>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::optional<uint32_t> seed = std::nullopt);
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // An int in [min, max); min itself when max <= min.
    int Range(int min, int max);

private:
    std::mt19937 gen_;
};

}  // namespace engine
