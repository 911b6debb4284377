/*
 * Splits a path into object, component and member, then finds the component it means in a scene.
 * ParseMemberPath checks only the shape; FindComponent reports names that do not exist.
 */
#include "app/member_path.h"

namespace app {

std::optional<MemberPath> ParseMemberPath(const std::string& text, std::string& error) {
    MemberPath path;
    // Class and member names never hold '/' or '.', object names might.
    size_t slash = text.rfind('/');
    std::string rest = text;
    if (slash != std::string::npos) {
        // "A/B/Door.open" gives object "A/B", component "Door" and member "open".
        path.object = text.substr(0, slash);
        rest = text.substr(slash + 1);
    }
    size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        path.component = rest.substr(0, dot);
        path.member = rest.substr(dot + 1);
    }
    // "/Door.open" is refused too: an empty object would otherwise pass for a path that names
    // none.
    if (path.component.empty() || path.member.empty() || (slash != std::string::npos && path.object.empty())) {
        error = "'" + text + "' is not COMPONENT.NAME or OBJECT/COMPONENT.NAME";
        return std::nullopt;
    }
    return path;
}

engine::Component* FindComponent(const engine::Scene& scene, const MemberPath& path, std::string& error) {
    if (!path.object.empty()) {
        engine::GameObject* object = scene.Find(path.object);
        if (!object) {
            error = "no object named '" + path.object + "'";
            return nullptr;
        }
        engine::Component* c = object->GetComponentByName(path.component);
        if (!c) error = "object '" + path.object + "' has no " + path.component;
        return c;
    }
    // Without an object name the first match in the scene's order wins, passing over destroyed
    // objects.
    for (const auto& object : scene.objects())
        if (!object->destroyed())
            if (engine::Component* c = object->GetComponentByName(path.component)) return c;
    error = "no object has a component " + path.component;
    return nullptr;
}

}  // namespace app
