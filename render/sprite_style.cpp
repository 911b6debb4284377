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

struct Pictured {
    const char* name;
    Picture picture;
    engine::Color color;
    bool ownColour = true;  // false: the steady colour from the name
};

// For the buttons that keep the colour their name gives them.
constexpr engine::Color kFromName{0, 0, 0, 0};

// The colours of the four needs match their bars.
const Pictured kPictured[] = {
    {"healthIcon", Picture::Heart, {0.92f, 0.22f, 0.2f, 1}},
    {"hungerIcon", Picture::Meat, {0.96f, 0.6f, 0.18f, 1}},
    {"thirstIcon", Picture::Drop, {0.28f, 0.6f, 1, 1}},
    {"energyIcon", Picture::Bolt, {1, 0.86f, 0.2f, 1}},
    {"attackButton", Picture::Claws, kFromName, false},
    {"biteButton", Picture::Fangs, kFromName, false},
    // The stack toward the bite that kills outright fills red behind fangs.
    {"biteStack", Picture::Fangs, {0.86f, 0.16f, 0.18f, 1}},
    {"rollButton", Picture::Roll, kFromName, false},
    {"roarButton", Picture::Roar, kFromName, false},
    {"runButton", Picture::Run, kFromName, false},
    {"howlButton", Picture::Moon, kFromName, false},
    {"menuButton", Picture::Menu, kFromName, false},
    {"eatButton", Picture::Meat, kFromName, false},
    {"drinkButton", Picture::Drop, kFromName, false},
    {"treatButton", Picture::Berries, kFromName, false},
    {"sleepButton", Picture::Moon, kFromName, false},
    {"bondButton", Picture::Heart, kFromName, false},
    // The orders to the mate and the cubs, and a cub's birth.
    {"followButton", Picture::Paws, kFromName, false},
    {"homeButton", Picture::House, kFromName, false},
    {"idleButton", Picture::Pause, kFromName, false},
    {"sitButton", Picture::Sit, kFromName, false},
    {"birthButton", Picture::Egg, kFromName, false},
    {"berriesIcon", Picture::Berries, {0.62f, 0.2f, 0.45f, 1}},
    {"honeyIcon", Picture::Honey, {0.95f, 0.7f, 0.15f, 1}},
    {"salmonIcon", Picture::Fish, {0.96f, 0.5f, 0.42f, 1}},
    {"treasureChest", Picture::Chest, {0.8f, 0.58f, 0.25f, 1}},
    // Map marks: the bear white, its mate pink, places in their own colours.
    {"playerIcon", Picture::Arrow, {1, 1, 1, 1}},
    {"mateIcon", Picture::Heart, {1, 0.45f, 0.7f, 1}},
    {"houseIcon", Picture::House, {0.95f, 0.75f, 0.4f, 1}},
    {"hiddenObject", Picture::UnknownPlace, {0.85f, 0.85f, 0.85f, 1}},
    {"caveIcon", Picture::Cave, {0.7f, 0.72f, 0.78f, 1}},
    {"chestIcon", Picture::Chest, {0.95f, 0.72f, 0.3f, 1}},
};

// "wolfTarget" -> the wolf's portrait.
Picture PortraitOf(const std::string& kind) {
    if (kind == "wolf") return Picture::WolfHead;
    if (kind == "cougar") return Picture::CougarHead;
    if (kind == "boar") return Picture::BoarHead;
    if (kind == "moose") return Picture::MooseHead;
    if (kind == "deer") return Picture::DeerHead;
    if (kind == "spider") return Picture::Spider;
    if (kind == "salmon") return Picture::Fish;
    return Picture::AnimalHead;
}

}  // namespace

SpriteStyle StyleOf(const std::string& name) {
    if (name.empty()) return {SpriteKind::Hidden, {}, {}};
    if (name == "worldMap") return {SpriteKind::Map, {1, 1, 1, 1}, {}};
    if (name == "joystickBase") return {SpriteKind::Stick, {1, 1, 1, 0.55f}, {}};
    if (name == "fullScreen" || Has(name, "Filled")) return {SpriteKind::Tint, {1, 1, 1, 1}, {}};
    // A fur colour button is a swatch in its sprite's colour; an empty gauge
    // segment ("Slot 2") a dim one.
    if (StartsWith(name, "fur")) return {SpriteKind::Tint, {1, 1, 1, 1}, {}};
    if (name == "Slot 2") return {SpriteKind::Backdrop, {0.3f, 0.32f, 0.35f, 0.6f}, {}};
    if (name == "cooldownFill") return {SpriteKind::Overlay, {0, 0, 0, 0.6f}, {}};
    if (name == "menuBackground") return {SpriteKind::Modal, {0.07f, 0.09f, 0.11f, 0.94f}, {}};
    for (const Pictured& p : kPictured) {
        if (name != p.name) continue;
        SpriteStyle style{SpriteKind::Icon, p.ownColour ? p.color : ColourOf(name), WordOf(name)};
        style.picture = p.picture;
        return style;
    }
    // A portrait sits on a pale sky, so dark animals show: the target
    // panel's ("wolfTarget") and the information page's ("wolfPicture").
    for (const char* tail : {"Target", "Picture"}) {
        const std::string t = tail;
        if (!EndsWith(name, t) || name.size() <= t.size()) continue;
        SpriteStyle style{SpriteKind::Icon, {0.74f, 0.84f, 0.9f, 1}, {}};
        style.picture = PortraitOf(name.substr(0, name.size() - t.size()));
        // A picture without colours of its own (the salmon) in the fish's.
        style.ink = {0.9f, 0.48f, 0.42f, 1};
        return style;
    }
    if (name == "lockedAction") {
        // The cover over a locked action button shows a padlock.
        SpriteStyle style{SpriteKind::Overlay, {0.1f, 0.1f, 0.12f, 0.75f}, {}};
        style.picture = Picture::Lock;
        style.ink = {0.95f, 0.85f, 0.5f, 0.95f};
        return style;
    }
    if (StartsWith(name, "locked")) return {SpriteKind::Overlay, {0.1f, 0.1f, 0.12f, 0.75f}, {}};
    if (Has(name, "Background") || Has(name, "Card") || EndsWith(name, "Info"))
        return {SpriteKind::Backdrop, {0.08f, 0.1f, 0.12f, 0.72f}, {}};
    return {SpriteKind::Icon, ColourOf(name), WordOf(name)};
}

}  // namespace render
