#pragma once
// A small woken-up world for engine tests: an in-memory store, a seeded scene
// and the log captured, so a test can tell whether the engine complained.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/progress_store.h"
#include "engine/scene.h"

namespace enginetest {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        engine::log::SetSink([this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }
    ~SceneTest() override { engine::log::SetSink({}); }

    void Frames(int count, float dt = 1.0f / 60) {
        for (int i = 0; i < count; ++i) scene.Frame(dt);
    }
    bool Logged(const std::string& part) const {
        for (const auto& line : logLines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::MemoryStore store;
    engine::Scene scene{store, 1234u};
    std::vector<std::string> logLines;
};

}  // namespace enginetest
