#pragma once
// The default world with deeper wildlife pools, for benchmarks that need more
// animals out than the world pools.

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

// Multiplies every pool size of the world by `poolFactor`.
inline std::string DeepPools(const std::string& text, double poolFactor) {
    nlohmann::json world = nlohmann::json::parse(text);
    for (auto& object : world["objects"]) {
        if (!object.contains("components")) continue;
        for (auto& component : object["components"]) {
            if (component["type"] != "SimManager") continue;
            for (const char* list : {"enemyDinosaurList", "snackFishList"})
                for (auto& pool : component["fields"][list])
                    pool["amountToPool"] = static_cast<int>(std::lround(pool["amountToPool"].get<int>() * poolFactor));
        }
    }
    return world.dump();
}
