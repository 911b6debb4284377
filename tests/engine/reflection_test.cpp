/*
 * Checks the tables that let components be read, written and called by name. The component classes
 * defined here each build a static ClassInfo once, and the ReflectionTest fixture puts a Probe in
 * a scene beside objects for its references to name. JSON goes in through an entry's set, which
 * returns error text that is empty on success, and comes back through get; method calls take text
 * arguments and return a value or an error. The later tests build scenes of their own to check
 * destroyed targets and the component requirements that Map's table declares.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"
#include "scene_fixture.h"

namespace {

using namespace engine;

// The field tests set and read this as its number, so the explicit values matter: 1 is accepted,
// while the text "Angry" is refused.
enum class Mood { Calm = 0, Angry = 1 };

// Has no fields of its own; it exists so that Probe's den field has a component type to look for,
// which "den" has and "rock" lacks.
class Den : public ComponentOf<Den> {
public:
    static const ClassInfo& StaticInfo();
};

const ClassInfo& Den::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Den>("Den").build();
    return info;
}

// A plain record, not a component, used both alone and as a list element. A JSON object may leave
// keys out, but a key that Fields does not list, such as "legs", is an error.
struct Kind {
    std::string name;
    int health = 0;
    static const RecordInfo<Kind>& Fields() {
        static const RecordInfo<Kind> info = RecordInfo<Kind>().field("name", &Kind::name).field("health", &Kind::health);
        return info;
    }
};

// Carries a field for each type of value the tests set, and methods that differ in arguments,
// constness and result. The initial values matter little, since the tests compare against what
// they set or read beforehand.
class Probe : public ComponentOf<Probe> {
public:
    static const ClassInfo& StaticInfo();

    int count = 1;
    float speed = 2;
    bool hungry = false;
    std::string label = "bear";
    Vec3 offset{};
    Color tint{};
    Mood mood = Mood::Calm;
    std::vector<int> list;
    std::vector<Kind> kinds;
    Kind favourite;
    GameObject* target = nullptr;
    Den* den = nullptr;
    TemplateRef cub;
    AudioClip* growl = nullptr;

    // Written by Configure and Ping, so a test can tell that one of them really ran. It is left
    // out of the table and stays empty until then.
    std::string lastCall;
    // std::to_string prints a float with six decimals, so 0.5 shows up as "0.500000" in the
    // expected text.
    void Configure(int n, float f, bool b, const std::string& s) {
        lastCall = std::to_string(n) + " " + std::to_string(f) + " " + (b ? "yes" : "no") + " " + s;
    }
    void Aim(GameObject* o) { target = o; }
    int Doubled(int x) const { return 2 * x; }
    Vec3 Where() const { return offset; }
    void Ping() { lastCall = "Ping"; }
    // Must stay out of the table below: a test relies on a timed call to it being refused.
    void Unlisted() {}
    // Never finishes, so it is still running when the test asks right after starting it.
    Routine Hum() {
        for (;;) co_await NextFrame();
    }
};

// The strings here are the names that the value and call tables look up, so renaming one means
// changing those rows too. The function-local static is built on the first call, and later calls
// return the same object.
const ClassInfo& Probe::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Probe>("Probe")
                                      .field("count", &Probe::count)
                                      .field("speed", &Probe::speed)
                                      .field("hungry", &Probe::hungry)
                                      .field("label", &Probe::label)
                                      .field("offset", &Probe::offset)
                                      .field("tint", &Probe::tint)
                                      .field("mood", &Probe::mood)
                                      .field("list", &Probe::list)
                                      .field("kinds", &Probe::kinds)
                                      .field("favourite", &Probe::favourite)
                                      .field("target", &Probe::target)
                                      .field("den", &Probe::den)
                                      .field("cub", &Probe::cub)
                                      .field("growl", &Probe::growl)
                                      .method("Configure", &Probe::Configure)
                                      .method("Aim", &Probe::Aim)
                                      .method("Doubled", &Probe::Doubled)
                                      .method("Where", &Probe::Where)
                                      .method("Ping", &Probe::Ping)
                                      .method("Hum", &Probe::Hum)
                                      .build();
    return info;
}

class ReflectionTest : public enginetest::SceneTest {
protected:
    // The names given here are the ones the value tables refer to: "den" holds a Den, "rock" is an
    // object without one, and the template and the clip serve cub and growl. Awaken comes after
    // everything has been created.
    ReflectionTest() {
        scene.CreateObject("den")->AddComponent<Den>();
        scene.CreateObject("rock");
        scene.CreateTemplate("cubTemplate");
        scene.AddClip("growl", 1.5f);
        probe = scene.CreateObject("probe")->AddComponent<Probe>();
        scene.Awaken();
    }
    // The name must be one that Probe's table lists, since the entry is returned by reference.
    const FieldEntry& Field(const std::string& name) {
        const FieldEntry* f = Probe::StaticInfo().FindField(name);
        EXPECT_NE(f, nullptr) << name;
        return *f;
    }
    // Returns the setter's error text, empty on success. The scene goes along because reference
    // fields are given as names that have to be looked up.
    std::string Set(const std::string& field, const Json& value) { return Field(field).set(*probe, value, scene); }
    Json Get(const std::string& field) { return Field(field).get(*probe); }
    CallResult Call(const std::string& method, const std::vector<std::string>& args) {
        const MethodEntry* m = Probe::StaticInfo().FindMethod(method);
        EXPECT_NE(m, nullptr) << method;
        return m->call(*probe, args, scene);
    }
    Probe* probe;
};

// Both in and readBack are JSON text. They are kept apart because a value may come back fuller
// than it went in: a tint of three numbers reads back as four.
struct GoodValue {
    const char* field;
    const char* in;
    const char* readBack;
};
// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter, which
// it would otherwise print as raw bytes.
void PrintTo(const GoodValue& c, std::ostream* os) { *os << c.field << " = " << c.in; }

class FieldValues : public ReflectionTest, public ::testing::WithParamInterface<GoodValue> {};

TEST_P(FieldValues, SetFromJsonAndReadBack) {
    const GoodValue& c = GetParam();
    EXPECT_EQ(Set(c.field, Json::parse(c.in)), "");
    EXPECT_EQ(Get(c.field), Json::parse(c.readBack));
}

// The fractions used, such as 0.5 and 0.25, are exact in a float, so reading them back compares
// equal without a tolerance. The favourite row leaves out "name" and gets it back as an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldValues,
    ::testing::Values(GoodValue{"count", "-5", "-5"}, GoodValue{"speed", "2.5", "2.5"}, GoodValue{"speed", "3", "3.0"},
                      GoodValue{"hungry", "true", "true"}, GoodValue{"label", R"("cub")", R"("cub")"},
                      GoodValue{"offset", "[1, -2, 0.5]", "[1.0, -2.0, 0.5]"},
                      // A colour may leave out its alpha, which is then opaque.
                      GoodValue{"tint", "[0.5, 0.25, 1]", "[0.5, 0.25, 1.0, 1.0]"},
                      GoodValue{"tint", "[0, 0, 0, 0.5]", "[0.0, 0.0, 0.0, 0.5]"}, GoodValue{"mood", "1", "1"},
                      GoodValue{"list", "[3, 1, 2]", "[3, 1, 2]"}, GoodValue{"list", "[]", "[]"},
                      GoodValue{"kinds", R"([{"name": "wolf", "health": 40}])", R"([{"name": "wolf", "health": 40}])"},
                      GoodValue{"favourite", R"({"health": 9})", R"({"name": "", "health": 9})"},
                      GoodValue{"target", R"("rock")", R"("rock")"}, GoodValue{"target", "null", "null"},
                      GoodValue{"den", R"("den")", R"("den")"}, GoodValue{"cub", R"("cubTemplate")", R"("cubTemplate")"},
                      GoodValue{"growl", R"("growl")", R"("growl")"}));

// Here errorMentions is only a fragment that the error has to contain, so the rest of the wording
// may change freely.
struct BadValue {
    const char* field;
    const char* in;
    const char* errorMentions;
};
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.field << " = " << c.in; }

class BadFieldValues : public ReflectionTest, public ::testing::WithParamInterface<BadValue> {};

// The value is read before the attempt and compared after it, so a setter may not store part of
// its input. For [1, "x"] the good first entry must not reach the list, and for favourite the
// valid health of 5 must not stick when "legs" is refused.
TEST_P(BadFieldValues, GiveAnErrorAndLeaveTheFieldAlone) {
    const BadValue& c = GetParam();
    Json before = Get(c.field);
    std::string error = Set(c.field, Json::parse(c.in));
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << "error was: '" << error << "'";
    EXPECT_EQ(Get(c.field), before);
}

// The large integers would slip through a plain cast: 4294967296 is 2 to the 32nd and would wrap
// to 0 in 32 bits, and 18446744073709551615 would become -1. A float ends near 3.4e38, so 1e300
// does not fit. Booleans and integers do not stand in for each other in either direction, and
// "entry 1" counts from zero.
INSTANTIATE_TEST_SUITE_P(
    Types, BadFieldValues,
    ::testing::Values(
        BadValue{"count", R"("five")", "integer"}, BadValue{"count", "2.5", "integer"},
        BadValue{"count", "true", "integer"}, BadValue{"count", "4294967296", "out of range"},
        BadValue{"count", "18446744073709551615", "out of range"}, BadValue{"speed", R"("fast")", "number"},
        BadValue{"speed", "1e300", "out of range"}, BadValue{"hungry", "1", "true or false"},
        BadValue{"label", "3", "string"}, BadValue{"offset", "[1, 2]", "3 numbers"},
        BadValue{"offset", R"([1, "a", 3])", "3 numbers"}, BadValue{"offset", "[1, 2, 1e300]", "3 numbers"},
        BadValue{"tint", "[1]", "colour"}, BadValue{"mood", R"("Angry")", "integer"},
        BadValue{"list", R"([1, "x"])", "entry 1"}, BadValue{"kinds", R"([{"legs": 4}])", "legs"},
        BadValue{"favourite", R"({"health": 5, "legs": 4})", "legs"},
        BadValue{"target", R"("nowhere")", "nowhere"}, BadValue{"target", "5", "object name"},
        BadValue{"den", R"("rock")", "rock"}, BadValue{"den", R"("nowhere")", "nowhere"},
        BadValue{"cub", R"("nope")", "nope"}, BadValue{"growl", R"("purr")", "purr"}));

TEST_F(ReflectionTest, MethodsTakeArgumentsParsedFromText) {
    CallResult r = Call("Configure", {"3", "0.5", "true", "cub"});
    EXPECT_EQ(r.error, "");
    // A void method reports success with no value at all, which differs from returning a null.
    EXPECT_FALSE(r.value.has_value());
    EXPECT_EQ(probe->lastCall, "3 0.500000 yes cub");

    EXPECT_EQ(Call("Aim", {"rock"}).error, "");
    EXPECT_EQ(probe->target, scene.Find("rock"));
    // For an object argument the text "null" means no object; it is not looked up as a name.
    EXPECT_EQ(Call("Aim", {"null"}).error, "");
    EXPECT_EQ(probe->target, nullptr);

    // A const method's result comes back as a value.
    CallResult doubled = Call("Doubled", {"-21"});
    EXPECT_EQ(doubled.error, "");
    EXPECT_EQ(doubled.value, Json(-42));
    probe->offset = {1, 2, 3};
    EXPECT_EQ(Call("Where", {}).value, Json::parse("[1.0, 2.0, 3.0]"));

    // A routine called by name starts as a sequence.
    EXPECT_EQ(Call("Hum", {}).error, "");
    EXPECT_TRUE(probe->IsRunning(&Probe::Hum));
}

struct BadCall {
    const char* method;
    std::vector<std::string> args;
    const char* errorMentions;
};
// Quotes each argument so that an empty one still shows, as ''.
void PrintTo(const BadCall& c, std::ostream* os) {
    *os << c.method;
    for (const auto& a : c.args) *os << " '" << a << "'";
}

class BadCalls : public ReflectionTest, public ::testing::WithParamInterface<BadCall> {};

// The fixture makes a fresh Probe for each row, so lastCall starts empty and any text in it would
// show that Configure or Ping ran despite the error.
TEST_P(BadCalls, GiveAnErrorAndDoNotCall) {
    const BadCall& c = GetParam();
    CallResult r = Call(c.method, c.args);
    EXPECT_NE(r.error.find(c.errorMentions), std::string::npos) << "error was: '" << r.error << "'";
    EXPECT_EQ(probe->lastCall, "");
}

// The argument count is checked as well as each argument's text. 99999999999 is above the int
// maximum of 2147483647 and gets the same message as text that is no number, and "inf" is refused
// although the C parsing functions accept it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCalls,
    ::testing::Values(BadCall{"Configure", {"3", "0.5", "true"}, "takes 4 argument(s), got 3"},
                      BadCall{"Ping", {"1"}, "takes 0 argument(s), got 1"},
                      BadCall{"Configure", {"x", "0.5", "true", "s"}, "'x' is not an integer"},
                      BadCall{"Configure", {"3.5", "0.5", "true", "s"}, "'3.5' is not an integer"},
                      BadCall{"Configure", {"99999999999", "0.5", "true", "s"}, "'99999999999' is not an integer"},
                      BadCall{"Configure", {"", "0.5", "true", "s"}, "'' is not an integer"},
                      BadCall{"Configure", {"3", "fast", "true", "s"}, "'fast' is not a number"},
                      BadCall{"Configure", {"3", "inf", "true", "s"}, "'inf' is not a number"},
                      BadCall{"Configure", {"3", "0.5", "maybe", "s"}, "'maybe' is not true or false"},
                      BadCall{"Aim", {"nowhere"}, "nowhere"}));

TEST_F(ReflectionTest, NamedCallsReachOnlyMethodsOfTheTable) {
    EXPECT_TRUE(scene.CallByName(*probe, "Ping"));
    EXPECT_EQ(probe->lastCall, "Ping");
    EXPECT_FALSE(scene.CallByName(*probe, "Doubled")) << "needs an argument";
    EXPECT_FALSE(scene.CallByName(*probe, "Nope"));
    EXPECT_TRUE(Logged("Nope"));

    // A timed call written with the member finds the table's name for it...
    probe->Invoke(&Probe::Ping, 0.5f);
    EXPECT_TRUE(probe->IsInvokingByName("Ping"));
    // ...and one the table does not list is refused with a log line.
    logLines.clear();
    probe->Invoke(&Probe::Unlisted, 0);
    EXPECT_FALSE(logLines.empty());
    // The one pending call is Ping, still waiting because no frame has run since it was scheduled;
    // the refused call added nothing.
    EXPECT_EQ(scene.scheduler().pendingCalls(), 1u);
}

// The names are compared as a list, so the order of AllFields is checked along with its content.
// Lookups also work through the base: a field is set by name on a SphereCollider, and the
// component is found under "Collider".
TEST_F(ReflectionTest, DerivedClassesSeeTheirBaseClassTable) {
    const ClassInfo& sphere = SphereCollider::StaticInfo();
    std::vector<std::string> names;
    for (const FieldEntry* f : sphere.AllFields()) names.push_back(f->name);
    EXPECT_EQ(names, (std::vector<std::string>{"isTrigger", "center", "layer", "collidesWith", "radius"}));

    auto* collider = scene.CreateObject("body")->AddComponent<SphereCollider>();
    EXPECT_EQ(sphere.FindField("isTrigger")->set(*collider, true, scene), "");
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(collider->gameObject().GetComponentByName("Collider"), collider);
    // Compares addresses: the instance must hand out the very table that StaticInfo returns, not
    // an equal copy.
    EXPECT_EQ(&collider->Info(), &sphere);
}

}  // namespace

namespace {

// The field is read once while the target lives, to show that it gives the name, and again after
// Destroy and one frame. The tween was a component of the target and goes with it, so afterwards
// its pointer serves only as an address to ask IsLive about.
TEST(ReferenceFields, AReferenceToADestroyedObjectReadsAsNull) {
    engine::MemoryStore store;
    engine::Scene scene(store, 1u);
    engine::GameObject* target = scene.CreateObject("target");
    auto* tween = target->AddComponent<engine::AlphaTween>();
    auto* button = scene.CreateObject("button")->AddComponent<engine::Button>();
    button->target = target;
    scene.Awaken();
    const engine::FieldEntry* field = button->Info().FindField("target");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get(*button), "target");
    scene.Destroy(target);
    scene.Frame(1.0f / 60);
    // The plain pointer is left dangling; reading it for the console must not follow it.
    EXPECT_TRUE(field->get(*button).is_null());
    EXPECT_FALSE(engine::Component::IsLive(tween));
}

}  // namespace

namespace {

using namespace engine;

// A class that follows its references without checking them, as the game
// state does: the icon must be a widget, the label must come with its tweens.
class Map : public ComponentOf<Map> {
public:
    static const ClassInfo& StaticInfo();
    GameObject* icon = nullptr;
    Label* label = nullptr;
    // Has no needs entry in the table, so a marker without a Widget is left to the setter, while a
    // null marker is still refused.
    std::vector<Widget*> markers;
    GameObject* focus = nullptr;
};

// With referencesRequired, a null is refused in the reference fields other than those it lists,
// here only focus. Each needs call adds components the named object must have; for label they come
// on top of the Label that the field's own type asks for.
const ClassInfo& Map::StaticInfo() {
    static const ClassInfo info = ClassBuilder<Map>("Map")
                                      .referencesRequired({"focus"})
                                      .field("icon", &Map::icon)
                                      .field("label", &Map::label)
                                      .field("markers", &Map::markers)
                                      .field("focus", &Map::focus)
                                      .needs<Widget>("icon")
                                      .needs<AlphaTween, PositionTween>("label")
                                      .build();
    return info;
}

TEST(ReferenceNeeds, ANamedObjectLackingWhatTheFieldNeedsOrANullWhereNoneMayBeIsRefused) {
    MemoryStore store;
    Scene scene(store, 1u);
    scene.CreateObject("bear");
    scene.CreateObject("iconWidget")->AddComponent<Widget>();
    // Has the Label but neither tween, so it satisfies the field's type and fails only the added
    // needs.
    GameObject* bare = scene.CreateObject("bareLabel");
    bare->AddComponent<Label>();
    GameObject* tweened = scene.CreateObject("tweenedLabel");
    tweened->AddComponent<Label>();
    tweened->AddComponent<AlphaTween>();
    tweened->AddComponent<PositionTween>();
    const ClassInfo& info = Map::StaticInfo();
    // An empty error means the check accepts the value. The text is compared whole, so these rows
    // also pin the wording.
    struct Case {
        const char* field;
        Json value;
        bool checkNull;
        std::string error;
    };
    // "bareLabel" lacks both tweens, but the error names just the first one missing and then lists
    // everything the field needs. A list reports the position of the bad entry, counted from zero.
    // "nobody" names no object, and the check passes it on without complaint.
    const Case cases[] = {
        {"icon", "iconWidget", true, ""},
        {"icon", "bear", true, "object 'bear' has no Widget: icon needs an object with a Widget"},
        {"label", "tweenedLabel", true, ""},
        {"label", "bareLabel", true,
         "object 'bareLabel' has no AlphaTween: label needs an object with a Label, an AlphaTween and a PositionTween"},
        // The type's own component is the setter's to refuse, in its own words.
        {"markers", Json::array({"iconWidget", "bear"}), true, ""},
        {"icon", nullptr, true, "icon may not be null: it needs an object with a Widget"},
        {"markers", Json::array({nullptr}), true, "entry 0: markers may not be null: it needs an object with a Widget"},
        // Left for the check after the build, and for the field's own setter.
        {"icon", nullptr, false, ""},
        {"icon", "nobody", true, ""},
        // Named among the exceptions: may be null.
        {"focus", nullptr, true, ""},
        {"focus", "bear", true, ""},
    };
    for (const Case& c : cases) {
        // Adds the field and value to any failure inside the loop, since the rows share the same
        // expectations.
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        const FieldEntry* field = info.FindField(c.field);
        ASSERT_NE(field, nullptr);
        // Holds for a list of pointers as well as for single ones.
        EXPECT_TRUE(field->isReference);
        EXPECT_EQ(CheckReference(info, *field, c.value, scene, c.checkNull), c.error);
    }
    // A string field in a class that never calls referencesRequired: the check has nothing to say
    // about it, even for a null with checkNull on.
    EXPECT_EQ(CheckReference(Probe::StaticInfo(), *Probe::StaticInfo().FindField("label"), nullptr, scene, true), "");
}

}  // namespace
