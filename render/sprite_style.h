#pragma once
// How an atlas sprite is drawn while there are no images: the sprite's name
// says what kind of thing it is (a page background, a cooldown overlay, an
// icon, the map, a stick), and an icon gets a colour of its own, a picture
// where one is drawn for it (render/hud_pictures.h) and a short word from its
// name, so the buttons can be told apart.

#include <string>

#include "engine/math.h"
#include "render/hud_pictures.h"

namespace render {

enum class SpriteKind {
    Hidden,    // no name: nothing to draw
    Backdrop,  // page and card backgrounds: a dark, see-through panel
    Tint,      // a flat rectangle in the sprite's own colour (screen flashes, gauge segments)
    Overlay,   // a dark cover over its parent (cooldowns, locks)
    Modal,     // a menu page: it dims everything drawn before it
    Icon,      // a coloured rounded square with a word; a dot when it is small (map icons)
    Map,       // the top-down picture of the ground
    Stick,     // an on-screen joystick's ring
};

struct SpriteStyle {
    SpriteKind kind = SpriteKind::Icon;
    engine::Color color{1, 1, 1, 1};
    // The word shown on an icon; empty for none.
    std::string word;
    Picture picture = Picture::None;
    // The picture's colour on a large icon; a small one (a bar's or a map
    // mark) is drawn in `color` with no square behind it.
    engine::Color ink{0.98f, 0.98f, 0.96f, 1};
};

SpriteStyle StyleOf(const std::string& spriteName);

}  // namespace render
