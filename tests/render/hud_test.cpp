// The HUD drawn from the widgets: the canvas kept in proportion in any
// window, trees shown and hidden as a whole, bars filled by their value,
// text only with a font, and the quads regrouped without changing what
// covers what.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/progress_store.h"
#include "engine/scene.h"
#include "engine/ui/widgets.h"
#include "render/font_atlas.h"
#include "render/hud_builder.h"
#include "render/sprite_style.h"

namespace {

using engine::Vec2;

// Puts widgets in a bare scene, runs BuildHud over them and checks the quads that come out: how
// many, in what order, where and in what colour. Six vertices make a quad, and later quads are
// drawn over earlier ones, which is why the tests step through vertices by sixes and care about
// order. HudCanvas::Fit maps the 1280 by 720 canvas to the window, so at the default size of Build
// a canvas unit is one pixel. Sprite styles, grouping and text layout are also tested directly,
// without a scene.
TEST(HudCanvas, FitsTheReferenceCanvasInAnyWindowCentred) {
    struct Case {
        float width, height, scale;
        Vec2 offset;
    } cases[] = {
        {1280, 720, 1, {0, 0}},
        {2560, 1440, 2, {0, 0}},
        {1920, 720, 1, {320, 0}},      // wide: bars left and right
        {1280, 1280, 1, {0, 280}},     // tall: bars above and below
        {640, 480, 0.5f, {0, 60}},
    };
    for (const Case& c : cases) {
        // The scale is the smaller of the two ratios, and what is left over is split between both
        // sides. For 640x480 the ratios are 0.5 and 0.667, so the canvas takes 640x360 and the 120
        // spare pixels leave 60 above and 60 below.
        render::HudCanvas h = render::HudCanvas::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(h.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(h.offset.x, c.offset.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(h.offset.y, c.offset.y) << c.width << "x" << c.height;
        // The pointer maps back to the same canvas point.
        Vec2 p = h.ToCanvas(h.ToPixels({300, 200}));
        EXPECT_NEAR(p.x, 300, 1e-3);
        EXPECT_NEAR(p.y, 200, 1e-3);
    }
    // In the bars, the nearest canvas edge.
    Vec2 left = render::HudCanvas::Fit(1920, 720).ToCanvas({10, 700});
    // The canvas starts at pixel 320 here, so pixel 10 would be canvas x -310 and is held at 0.
    // There is no offset in y, so 700 stays.
    EXPECT_EQ(left, (Vec2{0, 700}));
}

class HudTest : public ::testing::Test {
protected:
    // Makes an object with a widget placed by its centre. With the anchor at 0, 0 and no parent,
    // the position counts from the canvas's zero corner: x 200 with width 300 spans 50 to 350.
    engine::GameObject* Widget(const std::string& name, Vec2 position, Vec2 size, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = scene.CreateObject(name, parent);
        auto* w = o->AddComponent<engine::Widget>();
        w->anchor = {0, 0};
        w->position = position;
        w->size = size;
        return o;
    }
    // Builds into a new list for each call, so counts from two calls can be compared. toCanvas and
    // seconds keep their defaults; tests of following text or of pulsing fill a HudContext
    // themselves.
    render::HudQuads Build(const render::FontAtlas* font = nullptr, float width = 1280, float height = 720) {
        render::HudContext context;
        context.canvas = render::HudCanvas::Fit(width, height);
        context.font = font;
        render::HudQuads quads;
        render::BuildHud(scene, context, quads);
        return quads;
    }
    static engine::Rect Bounds(const render::HudQuads& q, size_t quad) {
        const auto& v = q.vertices();
        // Vertices 0 and 2 of a quad are its opposite corners. The quad's index must be below
        // quadCount, as nothing here checks it.
        return {{v[quad * 6].x, v[quad * 6].y}, {v[quad * 6 + 2].x, v[quad * 6 + 2].y}};
    }
    // Must stay above scene, which is built from it and is destroyed first.
    engine::MemoryStore store;
    engine::Scene scene{store, 1u};
};

TEST_F(HudTest, ASliderFillsItsValueAndScalesWithTheWindow) {
    engine::GameObject* bar = Widget("healthSlider", {200, 50}, {300, 20});
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->value = 0.25f;
    render::HudQuads q = Build();
    // Asserted, because the fill is read below as quad 1.
    ASSERT_EQ(q.quadCount(), 2u) << "the track and the fill";
    EXPECT_FLOAT_EQ(Bounds(q, 0).min.x, 50);
    EXPECT_FLOAT_EQ(Bounds(q, 0).max.x, 350);
    engine::Rect fill = Bounds(q, 1);
    // The fill has 296 of the track's 300 units to run in, so a quarter is 74, not 75.
    EXPECT_NEAR(fill.max.x - fill.min.x, 0.25f * 296, 1e-3);
    // Twice the window: twice the pixels, the same share.
    render::HudQuads big = Build(nullptr, 2560, 1440);
    EXPECT_FLOAT_EQ(Bounds(big, 0).max.x, 700);
    slider->value = 0;
    // At zero the fill is left out altogether rather than drawn with no width.
    EXPECT_EQ(Build().quadCount(), 1u);
}

TEST_F(HudTest, APanelSwitchedOffHidesItsWholeTreeAndASwitchedOffSpriteIsNotDrawn) {
    engine::GameObject* panel = Widget("hudPanel", {640, 360}, {1000, 600});
    panel->AddComponent<engine::Panel>();
    panel->AddComponent<engine::Sprite>()->spriteName = "pageBackground";
    engine::GameObject* tab = Widget("mapTab", {100, 100}, {120, 60}, panel);
    tab->AddComponent<engine::Sprite>()->spriteName = "mapTab";
    size_t shown = Build().quadCount();
    // A lower bound, as a tab may take several quads. The page alone is one, as the next count
    // shows, so the tab adds at least two.
    EXPECT_GE(shown, 3u);
    // Switching off the component stops this sprite alone, while SetActive below switches off the
    // panel's object and takes the tab under it along.
    tab->GetComponent<engine::Sprite>()->SetEnabled(false);
    EXPECT_EQ(Build().quadCount(), 1u);
    panel->SetActive(false);
    EXPECT_EQ(Build().quadCount(), 0u);
}

TEST_F(HudTest, ACooldownOverlayShowsItsFillAmountAndNothingWhenDone) {
    engine::GameObject* cover = Widget("attackCooldownSprite", {100, 100}, {80, 80});
    auto* sprite = cover->AddComponent<engine::Sprite>();
    sprite->spriteName = "cooldownFill";
    sprite->fillAmount = 0.3f;
    render::HudQuads q = Build();
    ASSERT_EQ(q.quadCount(), 1u);
    // The share goes with the vertices as fill, for the shader to cut the shape by.
    EXPECT_FLOAT_EQ(q.vertices()[0].fill, 0.3f);
    sprite->fillAmount = 0;
    EXPECT_EQ(Build().quadCount(), 0u);
}

TEST_F(HudTest, LabelsNeedTheFontAndAMissingFontIsNamed) {
    Widget("announcementLabel", {640, 200}, {900, 56})->AddComponent<engine::Label>()->text = "Level Up!";
    // Without a font the label is passed over and the build still goes on.
    EXPECT_EQ(Build().quadCount(), 0u);
    render::FontAtlas none;
    // Load reports by its return value: an empty string for success, otherwise a message, which
    // must name the path that failed.
    std::string problem = none.Load("/no/such/font.ttf");
    EXPECT_NE(problem.find("/no/such/font.ttf"), std::string::npos) << problem;
    // A font that failed to load counts as no font, so a caller may still pass it in.
    EXPECT_EQ(Build(&none).quadCount(), 0u);
    render::FontAtlas font;
    ASSERT_EQ(font.Load(render::kDefaultFontPath), "");
    // A glyph for each letter and the '!'; the space is only a gap.
    EXPECT_EQ(Build(&font).quadCount(), 8u);
}

TEST_F(HudTest, FloatingTextShowsOverWhatItFollowsOnlyWhileShowing) {
    render::FontAtlas font;
    ASSERT_EQ(font.Load(render::kDefaultFontPath), "");
    engine::GameObject* wolf = scene.CreateObject("Wolf");
    wolf->transform.localPosition = {3, 0, 7};
    engine::GameObject* label = Widget("damageText0", {0, 0}, {100, 40});
    auto* text = label->AddComponent<engine::FloatingText>();
    text->followTarget = wolf;
    render::HudContext context;
    context.canvas = render::HudCanvas::Fit(1280, 720);
    context.font = &font;
    // A stand-in camera that puts world x, z on the canvas.
    context.toCanvas = [](engine::Vec3 p) -> std::optional<Vec2> { return Vec2{p.x * 100, p.z * 50}; };
    render::HudQuads quads;
    render::BuildHud(scene, context, quads);
    // Having something to follow is not enough; the text appears after Show.
    EXPECT_EQ(quads.quadCount(), 0u) << "not showing yet";
    text->Show("12", {1, 0, 0, 1}, 1);
    render::BuildHud(scene, context, quads);
    // Nine quads for a digit, eight of outline and one of colour, make 18 for two. The first 16
    // are outline, so the colour starts at vertex 96.
    ASSERT_EQ(quads.quadCount(), 18u) << "two digits, each outlined by eight dark copies";
    // The coloured digits come last, over their outline.
    const size_t first = 16 * 6;
    engine::Rect digit{{quads.vertices()[first].x, quads.vertices()[first].y},
                       {quads.vertices()[first + 2].x, quads.vertices()[first + 2].y}};
    // The number as a whole is centred on the wolf's point, so its first digit lies a little to
    // one side; the tolerance leaves room for that.
    EXPECT_NEAR(digit.center().x, 300, 24);
    EXPECT_NEAR(digit.center().y, 350, 24);
    EXPECT_EQ(quads.vertices()[first].r, 1);
    EXPECT_GT(quads.vertices()[0].r, 0.9f) << "red damage taken gets a light outline";
    EXPECT_GE(digit.max.y - digit.min.y, 20) << "large enough to read at a glance";
    text->Show("12", {1, 1, 1, 1}, 1);
    // The same list is used again and BuildHud starts it afresh. If it added to the end, vertex 0
    // would still be the light outline of the red number.
    render::BuildHud(scene, context, quads);
    EXPECT_LT(quads.vertices()[0].r, 0.1f) << "a white hit gets a dark outline";
}

TEST_F(HudTest, TheMapArrowTurnsWithItsWidgetAndMarksKeepTheirColours) {
    engine::GameObject* arrow = Widget("map_PlayerIconTransform", {100, 100}, {22, 22});
    arrow->AddComponent<engine::Sprite>()->spriteName = "playerIcon";
    // The game turns the icon about the view axis by minus the bear's heading.
    arrow->transform.SetEulerAngles({0, 0, -90});
    render::HudQuads q = Build();
    ASSERT_EQ(q.quadCount(), 2u) << "the dark rim and the arrow";
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(q.vertices()[i * 6].mode, static_cast<float>(render::HudMode::Triangle));
        // A triangle keeps its heading in thickness, in degrees, with the sign opposite to the
        // widget's turn. 360 is added before fmod because fmod keeps the sign of its input: -270
        // becomes 90.
        EXPECT_NEAR(std::fmod(q.vertices()[i * 6].thickness + 360, 360), 90, 1e-3) << "pointing east";
    }
    // Vertex 6 begins the second quad, so the white arrow is drawn over its rim.
    EXPECT_EQ(q.vertices()[6].r, 1) << "the bear's arrow is white";
    // Triangles are shapes: they read no texture.
    std::vector<render::HudVertex> ordered;
    std::vector<render::HudBatch> batches = render::GroupForDrawing(q.vertices(), ordered);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_FALSE(batches[0].textured);
}

TEST_F(HudTest, ANeedBarBelowAFifthPulsesAndOtherBarsDoNot) {
    // The backing marks the group of need bars and is drawn first, which makes it quad 0. The
    // hunger bar is its child; the mate's bar stands outside it.
    engine::GameObject* bars = Widget("healthPanel", {200, 100}, {320, 100});
    bars->AddComponent<engine::Sprite>()->spriteName = "barsBackground";
    auto* hunger = Widget("hungerSlider", {0, 0}, {260, 22}, bars)->AddComponent<engine::Slider>();
    auto* other = Widget("mateHappinessSlider", {200, 300}, {260, 22})->AddComponent<engine::Slider>();
    other->value = 0.1f;
    // Builds the HUD at a given time and returns the opacity of the hunger bar's glow, or nothing
    // when there is no glow.
    auto glowAt = [&](double seconds) -> std::optional<float> {
        render::HudContext context;
        context.canvas = render::HudCanvas::Fit(1280, 720);
        context.seconds = seconds;
        render::HudQuads q;
        render::BuildHud(scene, context, q);
        // After the backing: the glow, wider than the bar, or the bar's own track.
        EXPECT_GE(q.quadCount(), 4u);
        // The track is exactly 260 wide, so anything over 262 at quad 1 must be the glow, and
        // vertex 6 is its first.
        if (Bounds(q, 1).max.x - Bounds(q, 1).min.x > 262) return q.vertices()[6].a;
        return std::nullopt;
    };
    hunger->value = 0.5f;
    EXPECT_FALSE(glowAt(0).has_value());
    // One backing and a track and fill for each of two bars make five. The mate's bar is at 0.1,
    // so a glow for it would be a sixth.
    EXPECT_EQ(Build().quadCount(), 5u) << "a low bar that is no need's does not pulse";
    hunger->value = 0.19f;
    // At two beats a second one beat lasts 0.5 seconds: 0.125 is a quarter of the way through, at
    // the peak, and 0.375 is three quarters, at the trough.
    std::optional<float> low = glowAt(0.375), high = glowAt(0.125);
    ASSERT_TRUE(low && high);
    EXPECT_GT(*high, *low + 0.4f) << "the glow beats twice a second";
    hunger->value = -0.01f;  // past zero by a step's drain: still pulsing
    EXPECT_TRUE(glowAt(0.125).has_value());
}

TEST_F(HudTest, AnOpenMenuPageDimsTheControlsDrawnBeforeIt) {
    Widget("attackButton", {1160, 600}, {136, 136})->AddComponent<engine::Sprite>()->spriteName = "attackButton";
    engine::GameObject* menu = Widget("hudPanel", {140, 50}, {1000, 620});
    menu->AddComponent<engine::Sprite>()->spriteName = "menuBackground";
    render::HudQuads q = Build();
    // The last two quads are the dimming and the page; the dimming covers the button.
    ASSERT_GE(q.quadCount(), 3u);
    // Quads are counted without a sign, so fewer than two would make this index wrap round to a
    // huge one; the assertion above stops that.
    engine::Rect dim = Bounds(q, q.quadCount() - 2);
    EXPECT_LE(dim.min.x, 0);
    // The page is 1000 by 620, so reaching across the whole canvas shows that the dimming has its
    // own size and not the page's.
    EXPECT_GE(dim.max.x, 1280);
    EXPECT_GE(dim.max.y, 720);
    EXPECT_GT(q.vertices()[(q.quadCount() - 2) * 6].a, 0.4f);
}

TEST(HudGrouping, TextMovesPastShapesItDoesNotTouchButNeverUnderOneThatCoversIt) {
    render::HudQuads q;
    q.Shape({{0, 0}, {100, 100}}, {1, 1, 1, 1}, 4);           // a button
    q.Glyph({{10, 10}, {20, 20}}, {}, {1, 1}, {0, 0, 0, 1});  // its word
    q.Shape({{200, 0}, {300, 100}}, {1, 1, 1, 1}, 4);         // another button
    q.Glyph({{210, 10}, {220, 20}}, {}, {1, 1}, {0, 0, 0, 1});
    q.Shape({{0, 0}, {400, 400}}, {0, 0, 0, 0.7f}, 8);        // a page over both
    q.Glyph({{50, 50}, {60, 60}}, {}, {1, 1}, {1, 1, 1, 1});  // the page's text
    std::vector<render::HudVertex> ordered;
    // The second button does not touch the first word, so it can join the first button's batch.
    // The page covers both words, so it cannot join that batch without going under them and starts
    // a third; its own text makes the fourth.
    std::vector<render::HudBatch> batches = render::GroupForDrawing(q.vertices(), ordered);
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].textured);
    // Counts are in vertices: two quads of six.
    EXPECT_EQ(batches[0].count, 12u) << "both buttons";
    EXPECT_TRUE(batches[1].textured);
    EXPECT_EQ(batches[1].count, 12u) << "both words, before the page covers them";
    EXPECT_FALSE(batches[2].textured);
    EXPECT_TRUE(batches[3].textured);
    // Regrouping moves quads about but must neither lose nor repeat any.
    EXPECT_EQ(ordered.size(), q.vertices().size());
}

TEST(SpriteStyles, NamesSayWhatKindOfThingToDraw) {
    struct Case {
        const char* name;
        render::SpriteKind kind;
        const char* word;
    } cases[] = {
        {"", render::SpriteKind::Hidden, ""},
        {"worldMap", render::SpriteKind::Map, ""},
        {"joystickBase", render::SpriteKind::Stick, ""},
        {"cooldownFill", render::SpriteKind::Overlay, ""},
        {"lockedAction", render::SpriteKind::Overlay, ""},
        {"pageBackground", render::SpriteKind::Backdrop, ""},
        {"fullScreen", render::SpriteKind::Tint, ""},
        {"attack2Button", render::SpriteKind::Icon, "Attack 2"},
        {"infoSurvivalTab", render::SpriteKind::Icon, "Survival"},
        {"roarButton", render::SpriteKind::Icon, "Roar"},
    };
    for (const Case& c : cases) {
        // The word comes from the name with its ending, and a leading "info", taken off:
        // "infoSurvivalTab" gives "Survival". A number is set apart, so "attack2Button" gives
        // "Attack 2".
        render::SpriteStyle s = render::StyleOf(c.name);
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.word, c.word) << c.name;
    }
    // The colour depends on the name alone, so a button keeps it from one frame to the next.
    EXPECT_EQ(render::StyleOf("roarButton").color, render::StyleOf("roarButton").color);
    EXPECT_NE(render::StyleOf("attackButton").color, render::StyleOf("biteButton").color);
    EXPECT_NE(render::StyleOf("roarButton").color, render::StyleOf("runButton").color);
}

TEST(SpriteStyles, BarsButtonsMapMarksAndTargetsHavePictures) {
    struct Case {
        const char* name;
        render::Picture picture;
    } cases[] = {
        {"healthIcon", render::Picture::Heart},     {"hungerIcon", render::Picture::Meat},
        {"thirstIcon", render::Picture::Drop},      {"energyIcon", render::Picture::Bolt},
        {"attackButton", render::Picture::Claws},   {"biteButton", render::Picture::Fangs},
        {"rollButton", render::Picture::Roll},      {"familyHowlButton", render::Picture::None},
        {"howlButton", render::Picture::Moon},      {"lockedAction", render::Picture::Lock},
        {"playerIcon", render::Picture::Arrow},     {"mateIcon", render::Picture::Heart},
        {"houseIcon", render::Picture::House},      {"hiddenObject", render::Picture::UnknownPlace},
        {"caveIcon", render::Picture::Cave},        {"chestIcon", render::Picture::Chest},
        {"wolfTarget", render::Picture::WolfHead},  {"mooseTarget", render::Picture::MooseHead},
        {"badgerTarget", render::Picture::AnimalHead}, {"targetBackground", render::Picture::None},
        {"moosePicture", render::Picture::MooseHead}, {"salmonPicture", render::Picture::Fish},
        {"followButton", render::Picture::Paws},    {"homeButton", render::Picture::House},
        {"idleButton", render::Picture::Pause},     {"sitButton", render::Picture::Sit},
        {"birthButton", render::Picture::Egg},      {"biteStack", render::Picture::Fangs},
    };
    // Some names hold a word that has a picture elsewhere and must still not take it:
    // "familyHowlButton" has none though "howlButton" has the moon, and "targetBackground" gets no
    // head. An animal without a head of its own, such as the badger, falls back to AnimalHead.
    for (const Case& c : cases) EXPECT_EQ(render::StyleOf(c.name).picture, c.picture) << c.name;
    // The den and the mate are told apart on the map by shape and by colour.
    EXPECT_NE(render::StyleOf("houseIcon").color, render::StyleOf("mateIcon").color);
    EXPECT_EQ(render::StyleOf("hiddenObject").kind, render::SpriteKind::Icon) << "a mark on the map, not a cover";
}

TEST(FontText, BreaksLongLinesAtSpacesToFitTheBox) {
    render::FontAtlas font;
    ASSERT_EQ(font.Load(render::kDefaultFontPath), "");
    render::HudQuads q;
    const std::string fact = "Bears can smell food from many miles away";
    // Measured from the font itself, so the boxes below fit whatever the widths of its letters
    // are.
    float oneLine = font.LineWidth(fact, 20);
    EXPECT_EQ(font.Layout(fact, {{0, 0}, {oneLine + 1, 100}}, 20, {1, 1, 1, 1}, q), 1);
    // Layout returns the number of lines. At 0.4 of the full width the text needs at least 1 / 0.4
    // = 2.5 lines, so three is the fewest that can hold it.
    EXPECT_EQ(font.Layout(fact, {{0, 0}, {oneLine * 0.4f, 100}}, 20, {1, 1, 1, 1}, q), 3);
    // The box is wide enough for both words, so the break comes from the newline alone.
    EXPECT_EQ(font.Layout("two\nlines", {{0, 0}, {500, 100}}, 20, {1, 1, 1, 1}, q), 2);
    // The bytes c3 a9 are one two-byte character: 3 * 64 + 0x29 = 0xe9. The byte ff can never
    // begin a character in UTF-8, so it becomes a question mark instead of ending the text.
    EXPECT_EQ(render::DecodeUtf8("a\xc3\xa9\xff"), (std::vector<uint32_t>{'a', 0xe9, '?'}));
}

}  // namespace
