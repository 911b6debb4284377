#include "render/sprite_style.h"

#include <cctype>
#include <cmath>

namespace render {
namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
bool StartsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }
bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A steady colour per name: the hue from a hash of it, kept bright and soft.
engine::Color ColourOf(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    float hue = static_cast<float>(h % 360) / 60.0f;
    auto channel = [&](float n) {
        float k = std::fmod(n + hue, 6.0f);
        return 0.78f - 0.45f * std::fmax(0.0f, std::fmin(std::fmin(k, 4 - k), 1.0f));
    };
    return {channel(5), channel(3), channel(1), 1};
}

// "attack2Button" -> "Attack 2", "infoSurvivalTab" -> "Survival".
std::string WordOf(std::string name) {
    for (const char* tail : {"Button", "Icon", "Tab"})
        if (EndsWith(name, tail) && name.size() > std::string(tail).size()) name.resize(name.size() - std::string(tail).size());
    if (StartsWith(name, "info") && name.size() > 4) name = name.substr(4);
    std::string word;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool breakBefore = i > 0 && (std::isupper(static_cast<unsigned char>(c)) ||
                                     (std::isdigit(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(name[i - 1]))));
        if (breakBefore) word += ' ';
        word += i == 0 ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    return word;
}

}  // namespace

SpriteStyle StyleOf(const std::string& name) {
    if (name.empty()) return {SpriteKind::Hidden, {}, {}};
    if (name == "worldMap") return {SpriteKind::Map, {1, 1, 1, 1}, {}};
    if (name == "joystickBase") return {SpriteKind::Stick, {1, 1, 1, 0.55f}, {}};
    if (name == "fullScreen" || Has(name, "Filled")) return {SpriteKind::Tint, {1, 1, 1, 1}, {}};
    if (name == "cooldownFill") return {SpriteKind::Overlay, {0, 0, 0, 0.6f}, {}};
    if (StartsWith(name, "locked") || name == "hiddenObject") return {SpriteKind::Overlay, {0.1f, 0.1f, 0.12f, 0.75f}, {}};
    if (Has(name, "Background") || Has(name, "Card") || EndsWith(name, "Info"))
        return {SpriteKind::Backdrop, {0.08f, 0.1f, 0.12f, 0.72f}, {}};
    return {SpriteKind::Icon, ColourOf(name), WordOf(name)};
}

}  // namespace render
