// libFuzzer target: any world file. The builder must refuse or build it, and
// a world it builds must wake and run its first frames.

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/world_builder.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "game/registry.h"
#include "game/sim_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ComponentRegistry* registry = [] {
        auto* r = new engine::ComponentRegistry;
        RegisterGameClasses(*r);
        return r;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::MemoryStore store;
    {
        SimManager::instance = nullptr;
        engine::Scene scene(store, 1u);
        content::BuildResult built = content::BuildWorld(scene, *registry, text, "fuzz.json");
        if (built.ok && content::CheckRequiredReferences(scene, "fuzz.json").ok) {
            scene.Awaken();
            // The first frames run every start-up and the first updates.
            for (int i = 0; i < 3; ++i) scene.Frame(1.0f / 60.0f);
        }
    }
    SimManager::instance = nullptr;
    return 0;
}
