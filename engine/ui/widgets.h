#pragma once
// HUD widgets. Widgets are objects under the HUD root, laid out on a reference
// canvas, so the renderer and the finger hit test use the same rectangles. A
// panel is simply a widget object whose tree is shown and hidden as a whole.

#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"

namespace engine {

// The canvas the HUD is designed on; the window scales it to fit.
constexpr Vec2 kReferenceCanvas{1280, 720};
// A world unit on the HUD: the canvas is two world units high, as a HUD root
// scaled to the screen height would be, so a shake of 0.05 moves a bar 18
// canvas units.
constexpr float kCanvasUnitsPerWorldUnit = kReferenceCanvas.y / 2;

struct Rect {
    Vec2 min, max;
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
};

// Placement of a widget inside its parent widget (or the canvas): the anchor is
// a point of the parent in 0..1 (0,0 top left), the position an offset from it
// in canvas units, the size in canvas units. Scale comes from the transform.
class Widget : public ComponentOf<Widget> {
public:
    static const ClassInfo& StaticInfo();

    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 40};
    float alpha = 1;
    // Widgets that take fingers (buttons, sticks, bars the camera must not steal).
    bool catchesFingers = false;
    int depth = 0;

    Rect rect() const;
    float worldAlpha() const;
};

// Marks a widget tree that the game shows and hides as a whole.
class Panel : public ComponentOf<Panel> {
public:
    static const ClassInfo& StaticInfo();
};

class Label : public ComponentOf<Label> {
public:
    static const ClassInfo& StaticInfo();
    std::string text;
    Color color{1, 1, 1, 1};
    float fontSize = 24;
};

class Slider : public ComponentOf<Slider> {
public:
    static const ClassInfo& StaticInfo();
    float value = 0;
    Color fillColor{0.2f, 0.8f, 0.3f, 1};
};

// Drawn from the atlas by sprite name; drawn only while the component is
// switched on.
class Sprite : public ComponentOf<Sprite> {
public:
    static const ClassInfo& StaticInfo();
    std::string spriteName;
    float fillAmount = 1;
    Color color{1, 1, 1, 1};
};

// Calls a named method of a component on a target object when pressed (and,
// for held buttons such as eating, when released).
class Button : public ComponentOf<Button> {
public:
    static const ClassInfo& StaticInfo();
    GameObject* target = nullptr;
    std::string component;
    std::string onPress;
    std::string onRelease;

    // False, with a log line, when the binding is broken.
    bool Press();
    bool Release();

private:
    bool Fire(const std::string& method);
};

// The on-screen stick: the thumb's offset from the centre in the control's own
// units; zero inside the dead zone.
class Joystick : public ComponentOf<Joystick> {
public:
    static const ClassInfo& StaticInfo();
    float radius = 100;
    float deadZone = 10;
    Vec2 thumb{};

    Vec2 value() const;
    void SetThumb(Vec2 offset);
};

// A number that rises from a point in the world and fades. It rises above
// its follow target (or its own object when it has none) and keeps up with it
// while it shows; a target destroyed mid-show ends the show.
class FloatingText : public ComponentOf<FloatingText> {
public:
    static const ClassInfo& StaticInfo();
    GameObject* followTarget = nullptr;
    std::string text;
    Color color{1, 1, 1, 1};
    float remaining = 0;
    float riseSpeed = 1;
    float height = 0;

    void Show(const std::string& value, Color textColor, float seconds);
    bool showing() const { return remaining > 0; }
    void Awake() override;
    void Update() override;
    // Where the text is drawn this frame.
    Vec3 worldPosition() const { return worldPosition_; }

private:
    // The follow target is a plain pointer set from the data; a handle taken
    // when it is set tells whether it still exists. False once it is gone
    // (the pointer is cleared then).
    bool TargetStillThere();
    void Place();
    const GameObject* tracked_ = nullptr;
    ObjectHandle trackedHandle_;
    Vec3 worldPosition_{};
};

// Whether a finger at a canvas point lies on a widget that takes fingers.
bool IsPointerOverWidget(const class Scene& scene, Vec2 canvasPoint);
// Whether the finger with this id touches now, on a widget that takes fingers
// (touch positions are canvas points).
bool IsFingerOnWidget(const Scene& scene, int fingerId);

}  // namespace engine
