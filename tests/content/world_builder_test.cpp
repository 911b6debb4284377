// The builder on small documents: what a file says is what the scene gets,
// a broken entry is named with its path, templates keep their references to
// themselves, and no input at all brings it down.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/world_builder.h"
#include "engine/collider.h"
#include "engine/ui/tweens.h"
#include "engine/ui/widgets.h"
#include "engine/progress_store.h"
#include "engine/scene.h"
#include "family/mate_behavior_controller.h"
#include "game/registry.h"
#include "player/player_controller.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vec3;

// The registry is filled once per test, in the constructor, while the scene is made anew by each
// Build call. Tests that need a further class add it to the registry before they build.
class BuildTest : public ::testing::Test {
protected:
    BuildTest() {
        RegisterGameClasses(registry);
        // A base class the data could name but never place.
        registry.Add(engine::Collider::StaticInfo());
    }

    // Replaces the scene, so object, component and asset pointers taken from an earlier Build in
    // the same test must not be used after this. The store and the registry carry over from one
    // call to the next. "test.json" stands for the file name, and the expected errors begin with
    // it.
    content::BuildResult Build(const std::string& text) {
        scene = std::make_unique<engine::Scene>(store, 1u);
        return content::BuildWorld(*scene, registry, text, "test.json");
    }

    engine::ComponentRegistry registry;
    engine::MemoryStore store;
    // Members are destroyed in reverse order of declaration, so the scene goes before the store it
    // was constructed with. Keep it below the store.
    std::unique_ptr<engine::Scene> scene;
};

// Compares by distance, so the tolerance covers the error of the three axes together. A failure is
// reported here and not at the caller, which is why both vectors are printed. It does not end the
// test.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_LT(Vec3::Distance(a, b), 1e-4f)
        << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// Reads one document back through the scene, from assets and settings down to the fields of a
// component on a child. Since "Ref" names "Mouth" and "Bear" ahead of their definitions, names can
// be resolved only once the objects and their components exist.
TEST_F(BuildTest, SmallWorldBuildsAsWritten) {
    // The first object refers to things defined after it.
    content::BuildResult built = Build(R"({
      "world": {"extent": 120, "colliderLayers": ["Default", "Body", "Zone"]},
      "assets": {"clips": [{"name": "roar", "length": 2.5}], "textures": ["Fur"],
                 "materials": [{"name": "FurMat", "mainTexture": "Fur"}]},
      "render": {"ambientLight": [0.1, 0.2, 0.3], "fogEndDistance": 55},
      "quality": {"names": ["Low", "High"], "level": 1},
      "objects": [
        {"name": "Ref", "components": [{"type": "PlayerController",
          "fields": {"mouthCollider": "Mouth", "roarSoundClip": "roar", "camTransform": "Bear",
                     "attackDamage": 7, "idleClipNames": ["idle", "sniff"]}}]},
        {"name": "Bear", "tag": "Player", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
         "children": [{"name": "Mouth", "position": [0, 0, 1],
                       "components": [{"type": "CapsuleCollider", "enabled": false, "fields": {"radius": 0.25,
                         "layer": "Zone", "collidesWith": ["Default", "Body"]}}]}]}
      ]})");
    // Stops the test here on a failed build, because the lookups below dereference what they find.
    ASSERT_TRUE(built.ok) << built.error;
    EXPECT_FLOAT_EQ(built.groundExtent, 120);
    ASSERT_NE(scene->FindClip("roar"), nullptr);
    EXPECT_FLOAT_EQ(scene->FindClip("roar")->length, 2.5f);
    // Compares pointers: the material must share the texture the scene finds by name, not hold one
    // of its own.
    EXPECT_EQ(scene->FindMaterial("FurMat")->mainTexture, scene->FindTexture("Fur"));
    // The document gives three numbers for this colour; the alpha left out becomes 1.
    EXPECT_EQ(scene->render().ambientLight, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(scene->render().fogEndDistance, 55);
    EXPECT_EQ(scene->quality().names, (std::vector<std::string>{"Low", "High"}));
    EXPECT_EQ(scene->quality().level, 1);

    // Find has to reach inactive objects as well: the document switches Bear off, and Mouth lies
    // beneath it.
    GameObject* bear = scene->Find("Bear");
    GameObject* mouth = scene->Find("Mouth");
    ASSERT_TRUE(bear && mouth);
    auto* player = scene->Find("Ref")->GetComponent<PlayerController>();
    // The document holds just the object's name. The type of the field decides what it turns into:
    // here the CapsuleCollider on Mouth, for camTransform below the object itself.
    EXPECT_EQ(player->mouthCollider, mouth->GetComponent<engine::CapsuleCollider>());
    EXPECT_EQ(player->roarSoundClip, scene->FindClip("roar"));
    EXPECT_EQ(player->camTransform, bear);
    EXPECT_EQ(player->attackDamage, 7);
    EXPECT_EQ(player->idleClipNames, (std::vector<std::string>{"idle", "sniff"}));
    EXPECT_FLOAT_EQ(player->mouthCollider->radius, 0.25f);
    // The enabled flag stands beside "fields" in the document, not inside it, and is applied to
    // the component as a whole.
    EXPECT_FALSE(player->mouthCollider->enabled());
    // A layer name becomes its index in the world's colliderLayers: Default is 0, Body 1 and Zone
    // 2.
    EXPECT_EQ(player->mouthCollider->layer, 2);
    // A list of layer names becomes a bit mask with one bit per index: Default sets bit 0 and Body
    // bit 1, which gives 0b011. Zone, the collider's own layer, is not in the list and stays out.
    EXPECT_EQ(player->mouthCollider->collidesWith, 0b011);

    EXPECT_EQ(bear->tag, "Player");
    EXPECT_FALSE(bear->activeSelf());
    EXPECT_EQ(mouth->parent(), bear);
    // A single number scales the three axes alike. It also stretches the child's offset checked
    // below: (0, 0, 1) doubled is (0, 0, 2), the turn of 90 degrees about Y makes it (2, 0, 0),
    // and adding Bear's position (1, 2, 3) gives (3, 2, 3).
    EXPECT_EQ(bear->transform.localScale, (Vec3{2, 2, 2}));
    // Local to the parent: a step forward of a bear turned to +X and doubled.
    ExpectNear(mouth->transform.position(), {3, 2, 3});
}

// A document with one object "A" carrying the given components.
std::string OnA(const std::string& components) {
    // The text is pasted in as it is, so a caller can pass several components separated by commas.
    // The object's name is fixed, which lets a field refer to its own object as "A".
    return R"({"objects": [{"name": "A", "components": [)" + components + "]}]}";
}

// Runs a table of documents that must each be refused. The expected texts fix the form of a path:
// list entries are counted from 0, a name follows in quotes where the entry has one, and " > "
// leads one level down, as in objects[0] "A" > children[0] "B".
TEST_F(BuildTest, BrokenEntriesAreNamedWithTheirPath) {
    struct Case {
        // Printed when the case fails, since the loop below reports the same line of code for the
        // whole table.
        const char* what;
        std::string doc;
        // Each fragment is searched for on its own, so a case can check the path and the reason
        // without fixing the wording between them.
        std::vector<std::string> expected;
    };
    // Left open on purpose: whoever appends to it supplies the fields object and then the brace
    // that closes the component. That is why the cases using it end in an extra brace.
    const std::string sim = R"({"type": "SimManager", "fields": )";
    // Some cases sit just past a limit: layer 32 where 31 is the last, and a clip length of 1e-12,
    // which is positive but below the least length of 0.001. In "unknown layer", substr(1) drops
    // the opening brace of what OnA returns, so that its "objects" key continues the document
    // begun with "world". In "scene reaching into a template", the object "Inner" does exist, but
    // only within the template, and that must not be enough.
    const Case cases[] = {
        {"not JSON", "bears", {"test.json: not valid JSON", "line 1"}},
        {"empty", "", {"test.json: not valid JSON"}},
        {"truncated", R"({"objects": [{"name": "A", "components": [)", {"test.json: not valid JSON"}},
        {"top level is a list", "[]", {"test.json: expected an object at the top level"}},
        {"unknown top-level key", R"({"object": []})", {R"(unknown top-level key "object")"}},
        {"objects not a list", R"({"objects": {"name": "A"}})", {"test.json: objects: expected a list"}},
        {"object without a name", R"({"objects": [{"tag": "x"}]})", {R"(test.json: objects[0]: needs a "name")"}},
        {"name not a string", R"({"objects": [{"name": 5}]})", {"objects[0].name: expected a non-empty name"}},
        {"unknown object key",
         R"({"objects": [{"name": "A", "positon": [0, 0, 0]}]})",
         {R"(objects[0] "A": unknown key "positon")"}},
        {"garbage in position",
         R"({"objects": [{"name": "A", "position": [1, "up", 3]}]})",
         {R"(objects[0] "A" > position: expected [x, y, z])"}},
        {"short rotation",
         R"({"objects": [{"name": "A", "rotation": [0, 90]}]})",
         {R"("A" > rotation: expected [x, y, z])"}},
        {"scale a word",
         R"({"objects": [{"name": "A", "scale": "big"}]})",
         {R"("A" > scale: expected a number or [x, y, z])"}},
        {"active not a flag",
         R"({"objects": [{"name": "A", "active": 1}]})",
         {R"("A" > active: expected true or false)"}},
        {"unknown component type in a child",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "PlayerControler"}]}]}]})",
         {R"(test.json: objects[0] "A" > children[0] "B" > components[0] "PlayerControler": unknown component type "PlayerControler")"}},
        {"base class", OnA(R"({"type": "Collider"})"), {R"(components[0] "Collider")", "cannot be placed"}},
        {"component without type", OnA(R"({"fields": {}})"), {R"(objects[0] "A" > components[0]: needs a "type")"}},
        {"enabled not a flag",
         OnA(R"({"type": "Light", "enabled": "no"})"),
         {R"("Light" > enabled: expected true or false)"}},
        {"fields not an object",
         OnA(R"({"type": "Light", "fields": [1]})"),
         {R"("Light" > fields: expected an object)"}},
        {"unknown field",
         OnA(R"({"type": "PlayerController", "fields": {"atackDamage": 3}})"),
         {R"(objects[0] "A" > components[0] "PlayerController": unknown field "atackDamage")"}},
        {"wrong field type",
         OnA(R"({"type": "PlayerController", "fields": {"attackDamage": "strong"}})"),
         {R"("PlayerController" > fields.attackDamage: expected an integer)"}},
        {"missing object",
         OnA(R"({"type": "PlayerController", "fields": {"camTransform": "Foo"}})"),
         {"fields.camTransform: no object named 'Foo'"}},
        {"object without the component",
         OnA(R"({"type": "PlayerController", "fields": {"mouthCollider": "A"}})"),
         {"fields.mouthCollider: object 'A' lacks the needed component"}},
        {"missing template", OnA(sim + R"({"pup1Prefab": "Cub"}})"), {"fields.pup1Prefab: no template named 'Cub'"}},
        {"missing asset",
         OnA(R"({"type": "PlayerController", "fields": {"roarSoundClip": "roar"}})"),
         {"fields.roarSoundClip: no asset named 'roar'"}},
        {"missing object in a list",
         OnA(sim + R"({"fossilSpawnPoints": ["A", "Nowhere"]}})"),
         {"fields.fossilSpawnPoints: entry 1: no object named 'Nowhere'"}},
        {"missing object in a record",
         OnA(sim + R"({"colorUnlockables": [{"name": "Brown", "lockPanel": "Lock"}]}})"),
         {"fields.colorUnlockables: entry 0: lockPanel: no object named 'Lock'"}},
        {"scene reaching into a template",
         R"({"templates": [{"name": "T", "children": [{"name": "Inner"}]}],
             "objects": [{"name": "A", "components": [{"type": "MateBehaviorController", "fields": {"myEgg": "Inner"}}]}]})",
         {"fields.myEgg: no object named 'Inner'"}},
        {"duplicate object name",
         R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": "A"}]}]})",
         {R"(objects[1] "B" > children[0] "A": the name "A" is already taken by objects[0] "A")"}},
        {"duplicate template",
         R"({"templates": [{"name": "T"}, {"name": "T"}]})",
         {R"(templates[1] "T": the template name "T" is already taken by templates[0] "T")"}},
        {"duplicate name inside a template",
         R"({"templates": [{"name": "T", "children": [{"name": "T"}]}]})",
         {R"(templates[0] "T" > children[0] "T": the name "T" is already taken)"}},
        {"button bound to a missing method",
         OnA(sim +
             R"({}}, {"type": "Button", "fields": {"target": "A", "component": "SimManager", "onPress": "ToggleMenu"}})"),
         {R"(components[1] "Button" > fields.onPress: SimManager has no method "ToggleMenu")"}},
        {"button bound to a method with arguments",
         OnA(R"({"type": "PlayerController"}, {"type": "Button", "fields": {"target": "A", "component": "PlayerController", "onRelease": "SetSize"}})"),
         {"fields.onRelease: PlayerController.SetSize takes 1 argument"}},
        {"button target without the class",
         OnA(R"({"type": "Button", "fields": {"target": "A", "component": "SimManager", "onPress": "ToggleHUDPanel"}})"),
         {R"(fields.component: object "A" has no SimManager)"}},
        {"button naming an unknown class",
         OnA(R"({"type": "Button", "fields": {"target": "A", "component": "SimManger", "onPress": "ToggleHUDPanel"}})"),
         {R"(fields.component: unknown component type "SimManger")"}},
        {"button without a target",
         OnA(R"({"type": "Button", "fields": {"component": "SimManager", "onPress": "ToggleHUDPanel"}})"),
         {"fields.target: names no object"}},
        {"tween finishing into a missing method",
         OnA(sim +
             R"({}}, {"type": "AlphaTween", "fields": {"onFinishedTarget": "A", "onFinishedComponent": "SimManager", "onFinishedMethod": "Nope"}})"),
         {R"("AlphaTween" > fields.onFinishedMethod: SimManager has no method "Nope")"}},
        {"look part of an unknown shape",
         OnA(R"({"type": "Look", "fields": {"parts": [{"shape": "blob"}]}})"),
         {"fields.parts: entry 0: shape: expected a shape: one of box, sphere, capsule, cylinder, cone, strip"}},
        {"look part of a negative size",
         OnA(R"({"type": "Look", "fields": {"parts": [{"shape": "box", "size": [1, -2, 1]}]}})"),
         {"fields.parts: entry 0: size: expected sizes of at least 0"}},
        {"look part on a missing material",
         OnA(R"({"type": "Look", "fields": {"parts": [{"shape": "sphere", "size": 2, "material": "Fur"}]}})"),
         {"fields.parts: entry 0: material: no asset named 'Fur'"}},
        {"clip without length",
         R"({"assets": {"clips": [{"name": "roar"}]}})",
         {R"(test.json: assets.clips[0] "roar".length: expected a length of at least 0.001 seconds)"}},
        {"clip too short to loop",
         R"({"assets": {"clips": [{"name": "roar", "length": 1e-12}]}})",
         {R"(test.json: assets.clips[0] "roar".length: expected a length of at least 0.001 seconds)"}},
        {"duplicate clip",
         R"({"assets": {"clips": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]}})",
         {R"(assets.clips[1] "a": a clip named "a" is already listed)"}},
        {"material on a missing texture",
         R"({"assets": {"materials": [{"name": "M", "mainTexture": "T"}]}})",
         {R"(assets.materials[0] "M".mainTexture: no texture named "T")"}},
        {"texture not a name", R"({"assets": {"textures": [5]}})", {"assets.textures[0]: expected a non-empty name"}},
        {"texture entry without a name", R"({"assets": {"textures": [{"color": [1, 0, 0]}]}})",
         {"assets.textures[0]: needs a \"name\""}},
        {"texture colour not a colour", R"({"assets": {"textures": [{"name": "T", "color": "red"}]}})",
         {R"(assets.textures[0] "T".color: expected a colour)"}},
        {"quality level out of range",
         R"({"quality": {"names": ["A"], "level": 2}})",
         {"quality.level: expected an index"}},
        {"render colour garbage", R"({"render": {"fogColor": "grey"}})", {"render.fogColor: expected a colour"}},
        {"negative extent", R"({"world": {"extent": -5}})", {"world.extent: expected a positive number"}},
        {"layer named twice",
         R"({"world": {"colliderLayers": ["Default", "Body", "Body"]}})",
         {R"(world.colliderLayers[2]: the layer "Body" is named twice)"}},
        {"unknown layer",
         R"({"world": {"colliderLayers": ["Default"]}, )" + OnA(R"({"type": "SphereCollider", "fields": {"layer": "Wall"}})").substr(1),
         {R"("SphereCollider" > fields.layer: "Wall" is not one of the world's colliderLayers)"}},
        {"unknown layer met",
         OnA(R"({"type": "BoxCollider", "fields": {"collidesWith": ["Default"]}})"),
         {R"("BoxCollider" > fields.collidesWith: "Default" is not one of the world's colliderLayers)"}},
        {"layer number out of range",
         OnA(R"({"type": "SphereCollider", "fields": {"layer": 32}})"),
         {R"("SphereCollider" > fields.layer: expected a layer from 0 to 31)"}},
    };
    // A failed expectation does not leave the loop, so one run lists all the cases that went
    // wrong. Each case gets a new scene, and the many objects named "A" do not clash with one
    // another.
    for (const Case& c : cases) {
        content::BuildResult built = Build(c.doc);
        EXPECT_FALSE(built.ok) << c.what;
        // The error must contain all the fragments, in whatever order. When one is missing, the
        // message shows the whole error next to it.
        for (const std::string& part : c.expected)
            EXPECT_NE(built.error.find(part), std::string::npos)
                << c.what << "\n  error: " << built.error << "\n  missing: " << part;
    }
}

// A component following its references unchecked: the icon must be a widget,
// the label must carry its fade.
class MapPin : public engine::ComponentOf<MapPin> {
public:
    // The description is built on the first call and lives until the program ends, so the
    // reference handed out stays valid. A needs entry finds its field by the name given to field
    // above it, so the two strings must agree.
    static const engine::ClassInfo& StaticInfo() {
        static const engine::ClassInfo info = engine::ClassBuilder<MapPin>("MapPin")
                                                  .field("icon", &MapPin::icon)
                                                  .field("label", &MapPin::label)
                                                  .needs<engine::Widget>("icon")
                                                  .needs<engine::AlphaTween>("label")
                                                  .build();
        return info;
    }
    // The pointer type alone would accept any object in the scene. The demand for a Widget comes
    // from the needs entry in StaticInfo.
    GameObject* icon = nullptr;
    // The pointer type already demands a Label on the named object; the needs entry adds an
    // AlphaTween on that same object.
    engine::Label* label = nullptr;
};

// Builds the same scene three times with different fields on the pin. The first build must
// succeed, and in the other two the named object exists but lacks a component that the needs
// entries ask for.
TEST_F(BuildTest, AReferenceToAnObjectLackingWhatTheFieldNeedsIsRefused) {
    // The builder finds classes by name in the registry, so this has to come before the first
    // Build. The fixture belongs to this test alone, so other tests do not see the class.
    registry.Add(MapPin::StaticInfo());
    // These objects cover the ways a reference can turn out: Bear has no components, Icon has the
    // Widget, Faded carries both Label and AlphaTween, and Plain has the Label without the fade.
    const std::string objects = R"({"name": "Bear"}, {"name": "Icon", "components": [{"type": "Widget"}]},
        {"name": "Faded", "components": [{"type": "Label"}, {"type": "AlphaTween"}]},
        {"name": "Plain", "components": [{"type": "Label"}]})";
    // Appends the pin after the shared objects, so that only its fields differ between the
    // documents. The fields text must be a complete JSON object.
    auto doc = [&](const std::string& fields) {
        return R"({"objects": [)" + objects + R"(, {"name": "Pin", "components": [{"type": "MapPin", "fields": )" +
               fields + "}]}]}";
    };
    // Shows that the class and the document are sound, so that the refusals below can come only
    // from the changed fields.
    EXPECT_TRUE(Build(doc(R"({"icon": "Icon", "label": "Faded"})")).ok);
    // Names only the icon, so the error cannot stem from the label. The message has to say both
    // what Bear lacks and what the field needs.
    content::BuildResult built = Build(doc(R"({"icon": "Bear"})"));
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.error.find(R"("Pin" > components[0] "MapPin" > fields.icon: object 'Bear' has no Widget: icon needs )"
                               R"(an object with a Widget)"),
              std::string::npos)
        << built.error;
    // Plain does satisfy the field's type, as it has a Label. What is refused is the missing
    // companion on the same object.
    built = Build(doc(R"({"label": "Plain"})"));
    EXPECT_FALSE(built.ok);
    EXPECT_NE(built.error.find("fields.label: object 'Plain' has no AlphaTween: label needs an object with a Label "
                               "and an AlphaTween"),
              std::string::npos)
        << built.error;
}

// A name in a template is looked up among the template's own objects first and in the scene
// second. "Egg" exists in both places and must mean the inner one; "Camera" exists only in the
// scene and must still be found. A copy must keep the same arrangement around its own root.
TEST_F(BuildTest, TemplateReferencesStayInsideTheTemplateAndItsCopies) {
    // The scene has an "Egg" too; the template's own comes first.
    content::BuildResult built = Build(R"({
      "templates": [{"name": "Cub", "components": [
          {"type": "MateBehaviorController", "fields": {"myEgg": "Egg"}},
          {"type": "PlayerController", "fields": {"mouthCollider": "Mouth", "camTransform": "Camera"}}],
        "children": [{"name": "Egg"}, {"name": "Mouth", "components": [{"type": "CapsuleCollider"}]}]}],
      "objects": [{"name": "Egg"}, {"name": "Camera"}]})");
    ASSERT_TRUE(built.ok) << built.error;
    // Templates are fetched by their own lookup, apart from the scene's objects.
    GameObject* tmpl = scene->FindTemplate("Cub");
    ASSERT_NE(tmpl, nullptr);
    GameObject* camera = scene->Find("Camera");

    // Holds for the template and for a copy alike, because the inner objects are looked up from
    // the given root while the camera is the same for both. A failed ASSERT in here leaves only
    // the lambda, and the test carries on; the trace tells which root failed.
    auto check = [&](GameObject& root, const char* which) {
        SCOPED_TRACE(which);
        GameObject* egg = root.FindChild("Egg");
        GameObject* mouth = root.FindChild("Mouth");
        ASSERT_TRUE(egg && mouth);
        EXPECT_EQ(root.GetComponent<MateBehaviorController>()->myEgg, egg);
        auto* player = root.GetComponent<PlayerController>();
        EXPECT_EQ(player->mouthCollider, mouth->GetComponent<engine::CapsuleCollider>());
        EXPECT_EQ(player->camTransform, camera);
    };
    check(*tmpl, "template");
    EXPECT_NE(tmpl->GetComponent<MateBehaviorController>()->myEgg, scene->Find("Egg"));

    // The copy is made in a scene that is already awake, as a spawn during play would be.
    scene->Awaken();
    GameObject* copy = scene->Instantiate(engine::TemplateRef{tmpl}, {5, 0, 5}, engine::Quat::Identity());
    ASSERT_NE(copy, nullptr);
    check(*copy, "copy");
    // Together with the check above, this shows that myEgg was redirected to a new object. Had the
    // pointer merely been copied, it would still lead into the template.
    EXPECT_NE(copy->FindChild("Egg"), tmpl->FindChild("Egg"));
}

// Every value of a document, as JSON pointers.
void CollectPointers(const Json& j, const std::string& at, std::vector<std::string>& out) {
    // A value is listed before what it contains, and the document itself comes first as the empty
    // pointer. For {"a": [1, 2]} the result is "", "/a", "/a/0" and "/a/1".
    out.push_back(at);
    // Keys are joined unescaped, which works as long as they contain neither "/" nor "~". Both
    // have a special meaning in a JSON pointer, and the document used below has no such key.
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) CollectPointers(it.value(), at + "/" + it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) CollectPointers(j[i], at + "/" + std::to_string(i), out);
}

// Small, but with every part of the format and every kind of field value.
const char* const kEveryKind = R"({
  "world": {"extent": 200},
  "assets": {"clips": [{"name": "roar", "length": 2}], "textures": ["Fur", "Fur2"],
             "materials": [{"name": "FurMat", "mainTexture": "Fur"}]},
  "render": {"ambientLight": [0.5, 0.5, 0.5, 1], "fogColor": [0.7, 0.8, 0.9], "fogEndDistance": 90},
  "quality": {"names": ["Low", "High"], "level": 1},
  "templates": [{"name": "Cub", "tag": "Puppy", "children": [{"name": "Egg", "scale": 0.5}],
                 "components": [{"type": "MateBehaviorController", "fields": {"myEgg": "Egg", "mateIndex": 1}}]}],
  "objects": [
    {"name": "State", "components": [{"type": "SimManager", "fields": {
      "curPlayer": "Bear", "pup1Prefab": "Cub", "playerMat": "FurMat", "altAnimalColors": ["Fur", "Fur2"],
      "chestsFound": [true, false], "uiClickSound": "roar", "daytime_fogColor": [0.1, 0.2, 0.3, 1], "loseDelay": 10,
      "colorUnlockables": [{"name": "Brown", "lockedUntilLevel": 1, "lockPanel": "Lock", "itemLabel": "Lock"}],
      "dinosaurInformationArray": [{"dinoName": "Wolf", "speedAmount": 0.9}], "fossilSpawnPoints": ["Bear", "Lock"]}}]},
    {"name": "Bear", "tag": "Player", "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
     "components": [{"type": "PlayerController", "enabled": true, "fields": {"mouthCollider": "Mouth", "idleClipNames": ["idle"]}},
                    {"type": "Light", "fields": {"type": 1, "shadows": 2}}],
     "children": [{"name": "Mouth", "components": [{"type": "CapsuleCollider", "enabled": false,
                                                     "fields": {"center": [0, 1, 1], "isTrigger": true}}]}]},
    {"name": "HUD", "components": [{"type": "Widget", "fields": {"anchor": [0.5, 0.5], "size": [1280, 720]}}],
     "children": [{"name": "Lock", "components": [
       {"type": "Widget", "fields": {"catchesFingers": true}}, {"type": "Label", "fields": {"text": "", "color": [1, 1, 1]}},
       {"type": "Button", "fields": {"target": "State", "component": "SimManager", "onPress": "ToggleHUDPanel", "onRelease": ""}},
       {"type": "AlphaTween", "fields": {"onFinishedTarget": "State", "onFinishedComponent": "SimManager",
                                         "onFinishedMethod": "UnflashScreen"}}]}]}
  ]})";

// Starts from a document that builds and spoils it by cutting, by noise, by values of the wrong
// kind and by deep nesting. Reaching the end without a crash is the main thing proved. Where a
// build fails, the error must also name the file.
TEST_F(BuildTest, NoDocumentBringsTheBuilderDown) {
    const std::string base = kEveryKind;
    {
        // If the base document did not build, the spoiled ones below might all fail at the same
        // early entry and reach little of the builder.
        content::BuildResult built = Build(base);
        ASSERT_TRUE(built.ok) << built.error;
    }
    // A build that succeeds is accepted as well, since a changed byte may fall inside a string and
    // leave a usable document. Searching backwards from position 0 can match only at the very
    // start, which makes this a test for the prefix.
    auto expectReported = [](const content::BuildResult& built, const std::string& what) {
        if (!built.ok) {
            EXPECT_EQ(built.error.rfind("test.json: ", 0), 0u) << what << ": " << built.error;
        }
    };

    // Cut anywhere, it is no longer JSON.
    for (size_t cut = 0; cut < base.size(); cut += 7) {
        // The last character of the document is its closing brace, and the cut is always shorter
        // than the whole, so that brace is missing in all of these. The first cut leaves an empty
        // text.
        content::BuildResult built = Build(base.substr(0, cut));
        EXPECT_FALSE(built.ok) << "cut at " << cut;
        EXPECT_NE(built.error.find("not valid JSON"), std::string::npos) << built.error;
    }

    // Bytes overwritten with noise.
    std::mt19937 random(20240607u);
    // The generator starts from a fixed seed, so each run makes the same hundred documents and a
    // failure can be repeated.
    for (int i = 0; i < 100; ++i) {
        // Starts from the intact text again, so that the damage does not add up from one round to
        // the next.
        std::string noisy = base;
        // Up to three bytes change, as the same place may be drawn twice. The full range of byte
        // values is used, so the text may also stop being valid UTF-8.
        for (int k = 0; k < 3; ++k) noisy[random() % noisy.size()] = static_cast<char>(random() % 256);
        expectReported(Build(noisy), "noise");
    }

    // Every value in turn replaced by values of other kinds (three of them,
    // taking turns, so that every kind lands on every sort of entry).
    Json doc = Json::parse(base, nullptr, false);
    // Collected once from the intact document. The paths stay valid because the loop below changes
    // copies and leaves doc alone.
    std::vector<std::string> pointers;
    CollectPointers(doc, "", pointers);
    // The list includes values that are of a fitting kind but still awkward: a negative number,
    // one far beyond the range of a float, a list of mixed kinds, and an object whose name is a
    // number.
    const Json replacements[] = {nullptr, true, -1, 1e300, "x", Json::array({1, "a"}), Json{{"name", 3}}};
    const size_t kinds = std::size(replacements);
    for (size_t i = 0; i < pointers.size(); ++i)
        for (size_t k = 0; k < 3; ++k) {
            // Steps through the seven replacements by threes, which gives three different ones for
            // each entry: entry 0 gets numbers 0, 3 and 6, entry 1 gets 1, 4 and 0. Neighbouring
            // entries thus start one apart.
            const Json& replacement = replacements[(i + k * 3) % kinds];
            // A fresh copy each time, so that a document differs from the base in one place only.
            Json broken = doc;
            // The first pointer is empty and stands for the root, so that round replaces the whole
            // document.
            broken[Json::json_pointer(pointers[i])] = replacement;
            // Written back to text so that the builder takes its usual way through the parser.
            expectReported(Build(broken.dump()), pointers[i] + " = " + replacement.dump());
        }

    // Nesting beyond reason: in the JSON itself, and in the object tree.
    expectReported(Build(std::string(100000, '[') + std::string(100000, ']')), "nested lists");
    // The tree grows from the inside out: this is the innermost object, and each turn of the loop
    // wraps the result in a new parent. It ends as 201 objects, one inside the other.
    std::string tree = R"({"name": "n"})";
    // The depth goes into the name to keep the names distinct; otherwise a duplicate name could be
    // a second reason for refusal.
    for (int depth = 0; depth < 200; ++depth)
        tree = R"({"name": "n)" + std::to_string(depth) + R"(", "children": [)" + tree + "]}";
    content::BuildResult deep = Build(R"({"objects": [)" + tree + "]}");
    // This document is valid JSON with known keys, so the depth is all there is to refuse. Unlike
    // the nested lists above, it must fail, and with the message about nesting.
    EXPECT_FALSE(deep.ok);
    EXPECT_NE(deep.error.find("nested more than"), std::string::npos) << deep.error;
}

}  // namespace
