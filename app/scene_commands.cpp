// Commands that look into the scene and reach into it: named methods and
// fields of components, where things are, moving the bear, the whole state.

#include <string>
#include <vector>

#include "app/commands.h"
#include "app/member_path.h"
#include "app/state_json.h"
#include "engine/physics/rigidbody.h"
#include "player/mobile_varrow_camera.h"
#include "player/player_controller.h"

namespace app {
namespace {

using engine::Json;

// The component named by word 1, or null with the reason.
engine::Component* Target(Session& session, const ConsoleLine& line, MemberPath& path, std::string& error) {
    std::optional<MemberPath> parsed = ParseMemberPath(line.words[1], error);
    if (!parsed) return nullptr;
    path = *parsed;
    return FindComponent(session.scene(), path, error);
}

Json Call(CommandContext& c, const ConsoleLine& line) {
    MemberPath path;
    std::string error;
    engine::Component* component = Target(c.session, line, path, error);
    if (!component) return Error(error);
    const engine::MethodEntry* method = component->Info().FindMethod(path.member);
    if (!method) return Error(path.component + " has no method " + path.member);
    std::vector<std::string> args(line.words.begin() + 2, line.words.end());
    engine::CallResult result = method->call(*component, args, c.session.scene());
    if (!result.error.empty()) return Error(result.error);
    if (result.value) return {{"value", *result.value}};
    return Ok();
}

const engine::FieldEntry* Field(engine::Component& component, const MemberPath& path, std::string& error) {
    const engine::FieldEntry* field = component.Info().FindField(path.member);
    if (!field) error = path.component + " has no field " + path.member;
    return field;
}

Json Get(CommandContext& c, const ConsoleLine& line) {
    MemberPath path;
    std::string error;
    engine::Component* component = Target(c.session, line, path, error);
    const engine::FieldEntry* field = component ? Field(*component, path, error) : nullptr;
    if (!field) return Error(error);
    return {{"value", field->get(*component)}};
}

Json Set(CommandContext& c, const ConsoleLine& line) {
    MemberPath path;
    std::string error;
    engine::Component* component = Target(c.session, line, path, error);
    const engine::FieldEntry* field = component ? Field(*component, path, error) : nullptr;
    if (!field) return Error(error);
    // JSON when it reads as JSON, else the words as they stand: an object's
    // name needs no quotes.
    std::string text = line.RestFrom(2);
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) value = text;
    // A reference the game would follow into an object lacking what it uses
    // (or into nothing) would crash it later; refused here instead.
    error = engine::CheckReference(component->Info(), *field, value, c.session.scene(), true);
    if (error.empty()) error = field->set(*component, value, c.session.scene());
    if (!error.empty()) return Error(line.words[1] + ": " + error);
    return {{"value", field->get(*component)}};
}

Json Where(CommandContext& c, const ConsoleLine& line) {
    engine::GameObject* object = c.session.scene().Find(line.words[1]);
    if (!object) return Error("no object named '" + line.words[1] + "'");
    return PlaceJson(*object);
}

Json Teleport(CommandContext& c, const ConsoleLine& line) {
    float values[4] = {0, 0, 0, 0};
    for (size_t i = 1; i < line.words.size(); ++i) {
        std::optional<double> v = ParseNumber(line.words[i]);
        // Beyond a float the position would be infinite.
        if (!v || *v > 1e30 || *v < -1e30) return Error("'" + line.words[i] + "' is not a coordinate");
        values[i - 1] = static_cast<float>(*v);
    }
    PlayerController* bear = c.session.scene().FindComponent<PlayerController>();
    if (!bear) return Error("there is no bear (no object with a PlayerController)");
    engine::Transform& t = bear->transform();
    t.SetPosition({values[0], values[1], values[2]});
    if (line.words.size() == 5) {
        t.SetEulerAngles({0, values[3], 0});
        // In the locked style the camera hands the bear its own heading every
        // frame; unless it takes the new one the bear turns straight back.
        if (MobileVarrowCamera* camera = bear->myCamController; camera && camera->lockedCamera)
            camera->originRotation.x = camera->_input_rotation.x = values[3];
    }
    // The bear lands at rest: a fall or a run carried over would move it off
    // the spot in the next physics step.
    if (bear->myRigidbody) {
        bear->myRigidbody->velocity = {};
        bear->myRigidbody->angularVelocity = {};
    }
    return PlaceJson(bear->gameObject());
}

Json State(CommandContext& c, const ConsoleLine&) { return StateJson(c.session.scene()); }

}  // namespace

std::vector<Command> SceneCommands() {
    return {
        {"call", "COMPONENT.METHOD [ARGS...]", 1, kAnyCount, Call},
        {"get", "COMPONENT.FIELD", 1, 1, Get},
        {"set", "COMPONENT.FIELD VALUE", 2, kAnyCount, Set},
        {"where", "NAME", 1, 1, Where},
        {"teleport", "X Y Z [HEADING]", 3, 4, Teleport},
        {"state", "", 0, 0, State},
    };
}

}  // namespace app
