#pragma once
// Plays the default world through the console, in-process: lines go in, the
// JSON answers come back parsed.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/console.h"
#include "app/session.h"
#include "engine/progress_store.h"

using Json = engine::Json;

class ConsoleTest : public ::testing::Test {
protected:
    // Starts the default world on `on` (the memory store unless told), after
    // writing the saved values into it.
    void Start(const std::map<std::string, int>& saved = {}, engine::ProgressStore* on = nullptr,
               float frameDt = 1.0f / 60.0f) {
        if (on) store = on;
        for (const auto& [key, value] : saved) store->SetInt(key, value);
        app::SessionSettings settings = app::DefaultWorldSettings();
        settings.seed = 7;
        settings.frameDt = frameDt;
        console.reset();
        session = std::make_unique<app::Session>(*store, settings);
        std::string error = session->Start();
        ASSERT_EQ(error, "");
        console = std::make_unique<app::Console>(*session);
    }

    // The one answer to a command, parsed.
    Json Ask(const std::string& line) {
        std::optional<std::string> answer = console->Answer(line);
        if (!answer) {
            ADD_FAILURE() << "no answer to '" << line << "'";
            return Json();
        }
        EXPECT_EQ(answer->find('\n'), std::string::npos) << *answer;
        Json parsed = Json::parse(*answer, nullptr, false);
        EXPECT_FALSE(parsed.is_discarded()) << *answer;
        return parsed;
    }

    Json State() { return Ask("state"); }
    Json Store() { return Ask("store")["value"]; }

    void TearDown() override {
        console.reset();
        session.reset();
    }

    engine::MemoryStore memory;
    engine::ProgressStore* store = &memory;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::Console> console;
};
