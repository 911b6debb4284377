#pragma once
// The game in a desktop window: the session's scene drawn by the renderer,
// fed by the keyboard and the mouse, in real time; or, for a screenshot, a
// fixed number of frames drawn off screen and saved as a PNG.

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/session.h"

namespace render {
class Renderer;
}
namespace engine {
class AudioDevice;
}

namespace app {

// A frame longer than this is a stall (the window dragged, the machine busy)
// and not time the game should make up: the clock steps at most this far, so
// a stall cannot release a burst of physics steps or skip through a fight.
constexpr double kLongestFrame = 0.1;

struct WindowRunSettings {
    std::string fontPath;
    // Stop after this many frames (the window) or take the picture after
    // them (a screenshot).
    std::optional<int> frames;
    // Draw calls, triangles and frame time to stderr, once a second.
    bool renderStats = false;
    std::string screenshotPath;  // empty: play
    bool vsync = true;
    // The game sleeps while the window is in the background; a run driven by
    // a script has nobody at the window and goes on.
    bool pauseInBackground = true;
    // A script in the window: its `advance` shows every frame, at the
    // simulated frame time and real-time pace unless `fast`.
    bool script = false;
    bool fast = false;
};

// How often a game asleep in the background looks whether it is back.
constexpr double kBackgroundPoll = 0.25;

class DesktopWindow;

// The window with its renderer, opened before the world is built, so that a
// machine without a display hears so at once and no game starts.
class ReplayRecorder;

class GameWindow {
public:
    // Null after saying why on stderr, in one line: no display, no OpenGL
    // 3.3, or shaders that do not build. A missing font is said too, but the
    // game runs without text.
    static std::unique_ptr<GameWindow> Open(const WindowRunSettings& settings);
    ~GameWindow();

    // The exit code: 0 when the player quit (Esc or the window closed) or the
    // picture was written, 1 when the picture could not be written.
    int Run(Session& session);
    // Every input of a played session (not a screenshot's) goes to recorder.
    void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }
    // Runs the console's commands from `in` in the window, answering on
    // `out`: each `advance` plays its frames at the simulated frame time and
    // shows them, and `screenshot FILE` saves the frame. The exit code is
    // the headless console's: 0 unless a restart left no game.
    int RunScript(Session& session, std::istream& in, std::ostream& out);

private:
    GameWindow(std::unique_ptr<DesktopWindow> window, const WindowRunSettings& settings);
    int Play(Session& session);
    int Screenshot(Session& session);
    // Draws the frame to the window, shows it and lets it be heard.
    void ShowFrame(Session& session);
    void OpenSound();
    class Frame;

    // Declared first so it goes last: the renderer's OpenGL objects must be
    // deleted while the context still exists.
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<render::Renderer> renderer_;
    WindowRunSettings settings_;
    ReplayRecorder* recorder_ = nullptr;
    std::unique_ptr<engine::AudioDevice> sound_;
};

// How many frames a screenshot is taken after when none is given.
constexpr int kScreenshotFrames = 120;

}  // namespace app
