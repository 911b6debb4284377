// Commands that move the game on: the clock, the keys, fingers, on-screen
// buttons and sticks, restarting and quitting.

#include <cmath>
#include <limits>
#include <string>

#include "app/commands.h"
#include "app/fingers.h"
#include "engine/input.h"
#include "engine/ui/widgets.h"

namespace app {
namespace {

using engine::Json;

// One command may not run the game for more than a day of game time: a typo
// such as `advance 1e9` would otherwise hold the console for hours.
constexpr double kMaxAdvance = 24 * 60 * 60;

Json TimeAnswer(Session& session) { return {{"time", session.scene().time().time}}; }

// A refused argument returns before the session is touched. Both 0 and exactly 86400 are accepted.
Json Advance(CommandContext& c, const ConsoleLine& line) {
    const std::string& text = line.words[1];
    std::optional<double> seconds = ParseNumber(text);
    if (!seconds) return Error("'" + text + "' is not a number of seconds");
    if (*seconds < 0) return Error("cannot go back in time (" + text + " seconds)");
    if (*seconds > kMaxAdvance) return Error("at most 86400 seconds at a time, not " + text);
    c.session.Advance(*seconds);
    return TimeAnswer(c.session);
}

Json Steps(CommandContext& c, const ConsoleLine& line) {
    const std::string& text = line.words[1];
    std::optional<long long> steps = ParseInteger(text);
    if (!steps) return Error("'" + text + "' is not a whole number of steps");
    if (*steps < 0) return Error("cannot go back in time (" + text + " steps)");
    // Converted in floating point, so a huge count cannot overflow an integer before the limit is
    // tested. The limit is the same day of game time as in Advance, whatever the step length.
    const double seconds = static_cast<double>(*steps) * engine::kFixedDeltaTime;
    if (seconds > kMaxAdvance) return Error("at most 86400 seconds at a time, not " + text + " steps");
    c.session.Advance(seconds);
    return TimeAnswer(c.session);
}

// Walks the enum from 0 to Count, so a new key appears in the message by itself as long as it
// stands before Count and the values have no gaps.
std::string KeyNames() {
    std::string names;
    for (size_t k = 0; k < static_cast<size_t>(engine::Key::Count); ++k)
        names += std::string(k ? " " : "") + engine::KeyName(static_cast<engine::Key>(k));
    return names;
}

Json KeyCommand(CommandContext& c, const ConsoleLine& line) {
    std::optional<engine::Key> key = engine::KeyFromName(line.words[1]);
    if (!key) return Error("unknown key '" + line.words[1] + "' (keys: " + KeyNames() + ")");
    engine::Input& input = c.session.scene().input();
    const std::string& action = line.words[2];
    if (action == "down") input.Press(*key);
    else if (action == "up") input.Release(*key);
    else if (action == "tap") input.Tap(*key);
    else return Error("'" + action + "' is not down, up or tap");
    return Ok();
}

// Returns nothing exactly when it has filled error; if both texts are bad, the first is named. The
// edges belong to the screen: on a 1280 by 720 canvas (1280, 720) passes and (1280.5, 0) does not.
std::optional<engine::Vec2> CanvasPoint(const std::string& xText, const std::string& yText, std::string& error) {
    std::optional<double> x = ParseNumber(xText), y = ParseNumber(yText);
    if (!x || !y) {
        error = "'" + (x ? yText : xText) + "' is not a number";
        return std::nullopt;
    }
    const engine::Vec2 canvas = engine::kReferenceCanvas;
    if (*x < 0 || *x > canvas.x || *y < 0 || *y > canvas.y) {
        // The test uses kReferenceCanvas but this message spells the size out, so a change of
        // canvas has to be made here too.
        error = "(" + xText + ", " + yText + ") is off the screen (0..1280 by 0..720)";
        return std::nullopt;
    }
    return engine::Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

Json TouchCommand(CommandContext& c, const ConsoleLine& line) {
    std::optional<long long> id = ParseInteger(line.words[1]);
    // The upper bound keeps the later cast to int exact: 2147483648 parses as a long long and is
    // refused here.
    if (!id || *id < 0 || *id > std::numeric_limits<int>::max())
        return Error("'" + line.words[1] + "' is not a finger id (a whole number from 0)");
    const std::string& word = line.words[2];
    FingerAction action = FingerAction::Began;
    if (word == "moved") action = FingerAction::Moved;
    else if (word == "ended") action = FingerAction::Ended;
    else if (word != "began") return Error("'" + word + "' is not began, moved or ended");
    std::string error;
    std::optional<engine::Vec2> at = CanvasPoint(line.words[3], line.words[4], error);
    if (!at) return Error(error);
    // Reached only with a good id, action and point. MoveFinger can still refuse the step, and its
    // text then becomes the answer.
    error = MoveFinger(c.session.scene().input(), static_cast<int>(*id), action, *at);
    return error.empty() ? Ok() : Error(error);
}

Json JoystickCommand(CommandContext& c, const ConsoleLine& line) {
    const std::string& name = line.words[1];
    engine::GameObject* object = c.session.scene().Find(name);
    if (!object) return Error("no object named '" + name + "'");
    auto* stick = object->GetComponent<engine::Joystick>();
    if (!stick) return Error("'" + name + "' is not a joystick");
    std::optional<double> x = ParseNumber(line.words[2]), y = ParseNumber(line.words[3]);
    if (!x || !y) return Error("'" + (x ? line.words[3] : line.words[2]) + "' is not a number");
    // The stick measures the offset in floats, where a far one squares to
    // infinity and would lose its direction; past any radius it is clamped to
    // the rim anyway, so shortening it first changes nothing else.
    constexpr double kFarthest = 1e6;
    const double length = std::hypot(*x, *y);
    // One factor for both axes keeps the direction: (3000000, 4000000) has length 5000000, so the
    // factor is 0.2 and the thumb goes to (600000, 800000). Length 0 takes the 1.0 branch, so
    // there is no division by zero.
    const double scale = length > kFarthest ? kFarthest / length : 1.0;
    stick->SetThumb({static_cast<float>(*x * scale), static_cast<float>(*y * scale)});
    // Read back after SetThumb, so the answer shows what the stick made of the offset, not the
    // typed numbers.
    engine::Vec2 value = stick->value();
    return {{"value", Json::array({value.x, value.y})}};
}

// A finger can only reach a button that is on the screen.
engine::Button* ReachableButton(Session& session, const std::string& name, std::string& error) {
    engine::GameObject* object = session.scene().Find(name);
    if (!object) {
        error = "no widget named '" + name + "'";
        return nullptr;
    }
    // The order matters: the later tests use the pointer the first one has checked. Only the last
    // branch returns a button, so null comes with a reason in error.
    auto* button = object->GetComponent<engine::Button>();
    if (!button) error = "'" + name + "' is not a button";
    else if (!object->activeInHierarchy()) error = "'" + name + "' is not on the screen";
    else if (!button->enabled()) error = "the button '" + name + "' is switched off";
    else return button;
    return nullptr;
}

// Used in failure messages, in the OBJECT/COMPONENT.MEMBER form that MemberPath describes. A
// button without a target still gives readable text.
std::string Binding(const engine::Button& button, const std::string& method) {
    return (button.target ? button.target->name : std::string("(no target)")) + "/" + button.component + "." + method;
}

Json Press(CommandContext& c, const ConsoleLine& line) {
    std::string error;
    engine::Button* button = ReachableButton(c.session, line.words[1], error);
    if (!button) return Error(error);
    if (!button->Press()) return Error("the button '" + line.words[1] + "' could not call " + Binding(*button, button->onPress));
    return Ok();
}

// Applies the same reachability test as Press, so a button hidden or switched off since it was
// pressed answers with that reason and its Release is not called.
Json Release(CommandContext& c, const ConsoleLine& line) {
    std::string error;
    engine::Button* button = ReachableButton(c.session, line.words[1], error);
    if (!button) return Error(error);
    if (!button->Release())
        return Error("the button '" + line.words[1] + "' could not call " + Binding(*button, button->onRelease));
    return Ok();
}

Json Restart(CommandContext& c, const ConsoleLine&) {
    std::string error = c.session.Restart();
    if (!error.empty()) return Error("the world could not be built again: " + error);
    return Ok();
}

Json Quit(CommandContext& c, const ConsoleLine&) {
    // Only raises a flag in the context; the command itself still answers as usual.
    c.quit = true;
    return Ok();
}

}  // namespace

// Handlers index line.words without checking its size, and words[1] is the first argument. The
// counts here must cover what they read: TouchCommand goes up to words[4] and is listed with 4.
std::vector<Command> PlayCommands() {
    return {
        {"advance", "SECONDS", 1, 1, Advance},
        {"steps", "N", 1, 1, Steps},
        {"key", "NAME down|up|tap", 2, 2, KeyCommand},
        {"touch", "ID began|moved|ended X Y", 4, 4, TouchCommand},
        {"press", "WIDGET", 1, 1, Press},
        {"release", "WIDGET", 1, 1, Release},
        {"joystick", "NAME X Y", 3, 3, JoystickCommand},
        {"restart", "", 0, 0, Restart},
        {"quit", "", 0, 0, Quit},
    };
}

}  // namespace app
