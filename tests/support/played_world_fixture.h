#pragma once
// The default world started with a fixed seed, as the window plays it, with
// its orbit camera at hand: the base of the input tests that press the HUD's
// widgets and drag the view.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/session.h"
#include "engine/progress_store.h"
#include "engine/ui/widgets.h"
#include "player/mobile_varrow_camera.h"

class PlayedWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        app::SessionSettings settings = app::DefaultWorldSettings();
        settings.seed = 5;
        session = std::make_unique<app::Session>(store, settings);
        ASSERT_EQ(session->Start(), "");
        camera = scene().FindComponent<MobileVarrowCamera>();
        ASSERT_NE(camera, nullptr);
    }
    engine::Scene& scene() { return session->scene(); }
    // Where a widget of the HUD sits on the canvas, for a finger or the mouse.
    engine::Vec2 Centre(const std::string& widget) {
        return scene().Find(widget)->GetComponent<engine::Widget>()->rect().center();
    }

    engine::MemoryStore store;
    std::unique_ptr<app::Session> session;
    MobileVarrowCamera* camera = nullptr;
};
