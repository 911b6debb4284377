#pragma once
// The pictures drawn on the HUD's icons while there are no images: each is a
// handful of rounded shapes, rings and triangles in one ink, laid out in a
// square from -1 to 1 each way (y down) and fitted into the icon's box. The
// animals' portraits are drawn the same way in the kind's own colours.

#include "engine/math.h"
#include "render/hud_quads.h"

namespace render {

enum class Picture {
    None,
    // The four needs.
    Heart,
    Meat,
    Drop,
    Bolt,
    // Actions.
    Claws,
    Fangs,
    Roll,
    Roar,
    Run,
    Moon,
    Menu,
    Berries,
    Honey,
    Fish,
    Lock,
    // What the family is told to do.
    Paws,   // follow the bear
    Pause,  // idle where it is
    Sit,    // sit and stay
    Egg,    // a cub is born
    // Map marks.
    House,
    UnknownPlace,
    Cave,
    Chest,
    Arrow,
    // Portraits of the animal kinds.
    WolfHead,
    CougarHead,
    BoarHead,
    MooseHead,
    DeerHead,
    Spider,
    AnimalHead,  // a kind with no portrait of its own
};

// Whether the picture brings its own colours (the portraits) rather than
// taking the ink.
bool HasOwnColours(Picture picture);

// `box` in window pixels; the picture keeps its proportions, centred.
// `cut` is the colour behind the icon, for the parts cut out of the ink (the
// moon's hollow, the den's door). `degrees` turns the arrow clockwise.
void DrawPicture(Picture picture, engine::Rect box, engine::Color ink, engine::Color cut, HudQuads& out,
                 float degrees = 0);

}  // namespace render
