/*
 * Tests the input state that a frame loop reads: keys held or newly pressed, key names, and
 * touches by finger. Events are fed in through Press, Release, Tap and SetTouch, and EndFrame then
 * ages them, clearing new presses and settling or dropping fingers.
 */
#include <gtest/gtest.h>

#include "engine/input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::Touch;
using engine::TouchPhase;

TEST(Input, KeyDownLastsOneFrameWhileHeldLastsUntilRelease) {
    Input in;
    in.Press(Key::W);
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_TRUE(in.GetKeyDown(Key::W));
    in.EndFrame();
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    in.Press(Key::W);
    EXPECT_FALSE(in.GetKeyDown(Key::W)) << "still held: not a new press";
    in.Release(Key::W);
    EXPECT_FALSE(in.GetKey(Key::W));

    // A tap is down and held for one frame only.
    in.Tap(Key::Escape);
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKey(Key::Escape));
    in.EndFrame();
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_FALSE(in.GetKeyDown(Key::Escape));
}

TEST(Input, KeysAreNamedWithoutRegardToCase) {
    EXPECT_EQ(engine::KeyFromName("escape"), Key::Escape);
    EXPECT_EQ(engine::KeyFromName("h"), Key::H);
    // A name that matches no key gives no value, and neither does an empty one.
    EXPECT_EQ(engine::KeyFromName("Q"), std::nullopt);
    EXPECT_EQ(engine::KeyFromName(""), std::nullopt);
    EXPECT_STREQ(engine::KeyName(Key::Right), "Right");
}

TEST(Input, FingersRestAfterAFrameAndLeaveWhenLifted) {
    Input in;
    in.SetTouch({0, TouchPhase::Began, {10, 20}, {0, 0}});
    in.SetTouch({1, TouchPhase::Began, {50, 60}, {0, 0}});
    // A finger is found by its id: this replaces the entry of finger 0, so there are still two
    // touches and the order stays.
    in.SetTouch({0, TouchPhase::Moved, {15, 20}, {5, 0}});
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);

    // A finger that sends nothing more keeps its last position, but its movement goes back to
    // zero, so one move is not counted again in the next frame.
    in.EndFrame();
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touches()[0].deltaPosition, (engine::Vec2{0, 0}));
    EXPECT_EQ(in.touches()[0].position, (engine::Vec2{15, 20}));

    in.SetTouch({1, TouchPhase::Ended, {50, 60}, {0, 0}});
    EXPECT_EQ(in.touches().size(), 2u) << "an ended finger is seen for its last frame";
    in.EndFrame();
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
}

}  // namespace
