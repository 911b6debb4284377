/*
 * Checks what the player sees on the heads-up display: the panel for the animal last hit,
 * announcements, the pool of damage texts and the map. The tests call the game's own methods
 * through sim, let game time pass with Advance, then read the widgets back. Several displays run
 * on timers or tweens, so the waits are chosen to land just before and just after a change.
 * MapTest adds helpers that open the map through its tab button and turn an icon's place into map
 * units.
 */
#include <string>

#include "game_fixture.h"

using engine::Vec2;
using engine::Vec3;

// The timeout and LoseTarget differ: ten seconds without a hit hide the panel but keep curTarget,
// while LoseTarget hides it and clears curTarget as well.
TEST_F(GameTest, TargetPanelFollowsTheLastHitAndHidesTenSecondsLater) {
    StartGame();
    GameObject* wolf = scene->CreateObject("wolf");
    GameObject* moose = scene->CreateObject("moose");
    ASSERT_FALSE(sim->hud().targetPanel->activeSelf());

    sim->UpdateTargetEnemy(wolf, "Wolf", 0.8f);
    EXPECT_TRUE(sim->hud().targetPanel->activeSelf());
    // The sprite name is the lower-case name plus "Target", so "MOOSE" below gives mooseTarget,
    // while the label keeps the spelling it was given.
    EXPECT_EQ(sim->hud().targetPicSprite->spriteName, "wolfTarget");
    EXPECT_EQ(sim->hud().targetNameLabel->text, "Wolf");
    EXPECT_FLOAT_EQ(sim->hud().targetHealthSlider->value, 0.8f);
    EXPECT_EQ(sim->hud().curTarget.get(), wolf);

    Advance(6);
    sim->UpdateTargetEnemy(moose, "MOOSE", 0.5f);
    EXPECT_EQ(sim->hud().targetPicSprite->spriteName, "mooseTarget");
    EXPECT_EQ(sim->hud().targetNameLabel->text, "MOOSE");
    EXPECT_EQ(sim->hud().curTarget.get(), moose);
    // The first hit's timer was replaced by the second's.
    Advance(9.9);
    // This is 15.9 s after the first hit, so a timer left over from that hit would have hidden the
    // panel by now.
    EXPECT_TRUE(sim->hud().targetPanel->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(sim->hud().targetPanel->activeSelf());
    EXPECT_EQ(sim->hud().curTarget.get(), moose);  // the family may keep fighting it

    sim->UpdateTargetEnemy(wolf, "Wolf", 0.4f);
    sim->LoseTarget();
    EXPECT_FALSE(sim->hud().targetPanel->activeSelf());
    EXPECT_EQ(sim->hud().curTarget.get(), nullptr);
}

TEST_F(GameTest, PoisonUpdatesOnlyTheCurrentTarget) {
    StartGame();
    GameObject* wolf = scene->CreateObject("wolf");
    GameObject* moose = scene->CreateObject("moose");
    sim->UpdateTargetEnemy(wolf, "Wolf", 0.8f);

    sim->hud().UpdateTargetFromEnemy(moose, "Moose", 0.1f);
    EXPECT_FLOAT_EQ(sim->hud().targetHealthSlider->value, 0.8f);
    EXPECT_EQ(sim->hud().curTarget.get(), wolf);
    EXPECT_EQ(sim->hud().targetPicSprite->spriteName, "wolfTarget");

    Advance(8);
    // The object decides, not the name: wolf is the current target, so its health goes through,
    // but the "Moose" passed with it must not reach the label.
    sim->hud().UpdateTargetFromEnemy(wolf, "Moose", 0.3f);
    EXPECT_FLOAT_EQ(sim->hud().targetHealthSlider->value, 0.3f);
    EXPECT_EQ(sim->hud().targetNameLabel->text, "Wolf");
    // Poison does not keep the panel up.
    Advance(2.1);
    // 8 + 2.1 s makes 10.1 s since UpdateTargetEnemy, although the last health update came only
    // 2.1 s ago.
    EXPECT_FALSE(sim->hud().targetPanel->activeSelf());
}

TEST_F(GameTest, ASecondAnnouncementReplacesTheFirst) {
    StartGame();
    auto* widget = sim->hud().announcementLabel->gameObject().GetComponent<engine::Widget>();
    sim->hud().MakeAnnouncement("You found a chest!");
    Advance(2.0);
    // Both effects must be under way first, or the restart checked below would prove nothing.
    ASSERT_GT(sim->hud().announcementLabelPositionTween->factor(), 0);
    ASSERT_LT(widget->alpha, 1);

    sim->hud().MakeAnnouncement("Nest Discovered!");
    EXPECT_EQ(sim->hud().announcementLabel->text, "Nest Discovered!");
    for (engine::TweenBase* tween : {static_cast<engine::TweenBase*>(sim->hud().announcementLabelAlphaTween),
                                     static_cast<engine::TweenBase*>(sim->hud().announcementLabelPositionTween)}) {
        EXPECT_FLOAT_EQ(tween->factor(), 0);
        EXPECT_TRUE(tween->playing() && tween->forward());
    }
    // No time has passed since the second call, so the widget itself must be put back to the
    // starting values at once, not at the next frame.
    EXPECT_FLOAT_EQ(widget->alpha, sim->hud().announcementLabelAlphaTween->from);
    EXPECT_EQ(widget->position, sim->hud().announcementLabelPositionTween->from);
}

TEST_F(GameTest, DamageTextsAreLentInOrderUntilNoneIsLeft) {
    StartGame();
    ASSERT_GE(sim->hits().damageTexts.size(), 2u);
    GameObject* anchor = scene->CreateObject("anchor");
    // A text is free while its followTarget is null. Setting it here takes the text out of the
    // pool, so the next request has to return the following one.
    for (FloatingText* text : sim->hits().damageTexts) {
        EXPECT_EQ(sim->hits().GetFreeDamageText(), text);
        text->followTarget = anchor;
    }
    EXPECT_EQ(sim->hits().GetFreeDamageText(), nullptr);
    sim->hits().damageTexts[1]->followTarget = nullptr;
    EXPECT_EQ(sim->hits().GetFreeDamageText(), sim->hits().damageTexts[1]);
}

class MapTest : public GameTest {
protected:
    // Where an icon is drawn, from the map's centre, with y pointing up.
    Vec2 OnMap(GameObject* icon) {
        engine::Rect map = Object("mapImage")->GetComponent<engine::Widget>()->rect();
        Vec2 d = icon->GetComponent<engine::Widget>()->rect().center() - map.center();
        return {d.x, -d.y};
    }

    void OpenMap() {
        sim->menus().ToggleHUDPanel();
        // Opening the panel may leave sounds behind; clearing them lets a test count just what the
        // tab press plays.
        scene->audio().recentOneShots.clear();
        ASSERT_TRUE(Object("mapTab")->GetComponent<engine::Button>()->Press());
    }

    void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
};

TEST_F(MapTest, IconsFollowTheBearAndTheMateAtMapScale) {
    StartGame();
    bear->transform().SetPosition({250, 3, -125});
    bear->transform().SetEulerAngles({0, 90, 0});
    sim->family().mateAnimals[0]->transform.SetPosition({-100, 7, 50});

    OpenMap();
    EXPECT_TRUE(sim->hud().mapPanel->activeSelf());
    EXPECT_FALSE(sim->menus().statsPanel->activeSelf());
    ASSERT_EQ(scene->audio().recentOneShots.size(), 1u);
    EXPECT_EQ(scene->audio().recentOneShots.front().clip, sim->sounds().uiClickSound->name);
    // The map shows 175 units for 250 of world distance, a scale of 0.7: x 250 gives 175 and z
    // -125 gives -87.5. World height plays no part.
    ExpectNear(OnMap(sim->hud().map_PlayerIconTransform), {175, -87.5f});
    ExpectNear(OnMap(sim->hud().map_MateIconTransform), {-70, 35});
    // Heading east, the icon's top points right.
    Vec3 up = sim->hud().map_PlayerIconTransform->transform.up();
    EXPECT_NEAR(up.x, 1, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);

    // Twice a second.
    Vec3 bearAt = bear->transform().position();
    bear->transform().SetPosition({0, bearAt.y, 50});
    Advance(0.4);
    ExpectNear(OnMap(sim->hud().map_PlayerIconTransform), {175, -87.5f});
    Advance(0.15);
    // 0.4 + 0.15 s passes the half-second update, and the bear's z of 50 becomes 50 * 0.7 = 35.
    ExpectNear(OnMap(sim->hud().map_PlayerIconTransform), {0, 35});
}

TEST_F(MapTest, FollowingEndsWhenTheMapCloses) {
    StartGame();
    OpenMap();
    ASSERT_TRUE(sim->hud().IsRunning(&HudFeedback::UpdatePlayerMapPosition));
    // Closing the menu stops it at once.
    sim->menus().ToggleHUDPanel();
    EXPECT_FALSE(sim->hud().IsRunning(&HudFeedback::UpdatePlayerMapPosition));

    // Hidden some other way, it ends at its next look.
    OpenMap();
    sim->hud().mapPanel->SetActive(false);
    Vec2 shown = OnMap(sim->hud().map_PlayerIconTransform);
    bear->transform().SetPosition({100, bear->transform().position().y, 100});
    // Long enough for the next half-second look, which must end the routine without first moving
    // the icon to the bear's new place.
    Advance(0.6);
    EXPECT_FALSE(sim->hud().IsRunning(&HudFeedback::UpdatePlayerMapPosition));
    EXPECT_EQ(OnMap(sim->hud().map_PlayerIconTransform), shown);
}

// The map marks each fossil still out in the world, where it lies; a fossil
// picked up loses its mark.
TEST_F(MapTest, ChestMarksShowTheFossilsStillToBeFound) {
    StartGame();
    Advance(1);  // the fossils are placed one every 0.1 s
    std::vector<GameObject*> fossils = scene->FindGameObjectsWithTag("Fossil");
    ASSERT_FALSE(fossils.empty());
    OpenMap();
    auto shown = [&] {
        size_t n = 0;
        for (GameObject* mark : sim->hud().map_ChestIcons) n += mark->activeSelf() ? 1 : 0;
        return n;
    };
    // There may be more fossils than icons on the map, so the smaller number is what can be shown.
    EXPECT_EQ(shown(), std::min(fossils.size(), sim->hud().map_ChestIcons.size()));
    Vec3 at = fossils[0]->transform.position();
    ExpectNear(OnMap(sim->hud().map_ChestIcons[0]), {at.x / 250 * 175, at.z / 250 * 175});

    sim->chests().CollectFossil(fossils[0]);
    // The marks are brought up to date by the map's half-second routine, so a collected fossil
    // keeps its mark until the next pass.
    Advance(0.6);
    EXPECT_EQ(shown(), std::min(fossils.size() - 1, sim->hud().map_ChestIcons.size()));
}
