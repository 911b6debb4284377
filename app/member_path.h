#pragma once
// "COMPONENT.MEMBER" or "OBJECT/COMPONENT.MEMBER": how the console names a
// method or field of a component in the scene.

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/scene.h"

namespace app {

struct MemberPath {
    std::string object;  // empty: the first object in the scene with the component
    std::string component;
    std::string member;
};

std::optional<MemberPath> ParseMemberPath(const std::string& text, std::string& error);

// The component the path names, or null with the reason in error.
engine::Component* FindComponent(const engine::Scene& scene, const MemberPath& path, std::string& error);

}  // namespace app
