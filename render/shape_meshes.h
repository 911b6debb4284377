#pragma once
// The unit shapes every Look part is drawn from, centred on the origin and one
// unit across and along Y; a part's size stretches them. Low-poly on purpose:
// the default world draws hundreds of trees in software.

#include "engine/look.h"
#include "render/mesh_data.h"

namespace render {

// The shapes drawn as stretched copies of one mesh. A capsule is drawn as a
// cylinder and two domes so that its round ends stay round when it
// stretches; a strip is a mesh of its own. A dome is the upper half of the
// sphere (open below, where a capsule's tube closes it), so it spans only
// 0 to 0.5 along Y: a capsule's ends were whole spheres, half of each hidden
// inside the tube, and the crowd's near bodies are capsules.
enum class UnitShape { Box, Sphere, Cylinder, Cone, Dome, Count };
constexpr size_t kUnitShapeCount = static_cast<size_t>(UnitShape::Count);

// Round shapes come in four levels of detail: near, and coarser ones for
// copies so small on the screen that their facets are a pixel or two.
enum class ShapeDetail { Near, Middle, Far, Distant };
constexpr size_t kShapeDetailCount = 4;
// The smallest a copy's round outline may stand on the screen and still take
// each level, as its radius in pixels of a 720-line view. A circle cut into
// 12, 8, 6 or 4 segments strays from the true outline by 3.4, 7.6, 13.4 or
// 29 % of its radius: the low-poly look keeps facets of two or three pixels
// on what is large (a tree's crown stays at 8 segments to some 60 m), and
// the eight-faced level only takes what is under five pixels (a crowd's
// animals beyond some 50 m).
constexpr float kDetailPixels[kShapeDetailCount - 1] = {40, 20, 5};
// Closer than this to the camera a copy takes its level as if it stood this
// many times larger on the screen: the game camera follows the bear at about
// 9 m, so the bear and whatever it fights keep the finest level for their
// heads (some 25 pixels) and the middle one for ears and paws (some 7, where
// its outline strays by half a pixel), while an eye of three pixels takes a
// coarse sphere instead of the finest one's 168 triangles. A crowd at the
// bear's feet has hundreds of such parts: at six times, every part over 7
// pixels took the finest sphere, a fifth of a crowd's triangles.
constexpr float kAlwaysNearDistance = 15;
constexpr float kNearEnlargement = 3;
// What those pixels are measured against: half the reference view's lines.
constexpr float kDetailHalfLines = 360;
// A copy whose whole extent stands under this many pixels from its centre
// (under a pixel and a half across) is left out: it would colour a pixel or
// two, and a crowd far off has thousands of them (eyes, ears, claws). A leg
// is measured by its length, so a far body keeps its legs.
constexpr float kSmallestPixels = 0.75f;

MeshData MakeUnitShape(UnitShape shape, ShapeDetail detail = ShapeDetail::Near);

}  // namespace render
