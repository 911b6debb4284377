/*
 * Runs the game on the desktop in one of three ways: played live in a window, driven by console
 * lines from a stream, or drawn off screen into a PNG. Open must succeed first, since it makes the
 * window and then the renderer that all three draw with. In live play, window events go through
 * WindowInput into the scene, the scene runs a frame of clamped real time, and the result is drawn
 * and heard. In a script, the console's commands run the frames, and a hook on the session paces
 * and shows each one. A ReplayRecorder, where there is one, receives live input and frame lengths
 * before they reach the scene.
 */
#include "app/window_game.h"

#include "app/link_launcher.h"

#include <epoxy/gl.h>
// After epoxy, which must come before any other OpenGL header.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "app/console.h"
#include "app/desktop_window.h"
#include "app/png_file.h"
#include "app/pointer_input.h"
#include "app/replay.h"
#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/look.h"
#include "engine/ui/widgets.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"

namespace app {
namespace {

// Keys outside this table give nullopt, and Feed then neither records nor applies them.
std::optional<engine::Key> KeyOf(int glfwKey) {
    switch (glfwKey) {
        case GLFW_KEY_W: return engine::Key::W;
        case GLFW_KEY_A: return engine::Key::A;
        case GLFW_KEY_S: return engine::Key::S;
        case GLFW_KEY_D: return engine::Key::D;
        case GLFW_KEY_H: return engine::Key::H;
        case GLFW_KEY_J: return engine::Key::J;
        case GLFW_KEY_K: return engine::Key::K;
        case GLFW_KEY_L: return engine::Key::L;
        case GLFW_KEY_ESCAPE: return engine::Key::Escape;
        case GLFW_KEY_SPACE: return engine::Key::Space;
        case GLFW_KEY_UP: return engine::Key::Up;
        case GLFW_KEY_DOWN: return engine::Key::Down;
        case GLFW_KEY_LEFT: return engine::Key::Left;
        case GLFW_KEY_RIGHT: return engine::Key::Right;
        default: return std::nullopt;
    }
}


// Leaves the line open on purpose: each caller adds its own ending and the newline.
void Report(const render::RenderStats& s) {
    std::cerr << "bearsim: render: " << s.drawCalls << " draw calls, " << s.triangles << " triangles a frame";
}

// Seventeen significant digits are enough to read back the very same double, which a replay
// depends on: 0.1 becomes 0.10000000000000001. The longest such text is 24 characters, well inside
// the buffer.
std::string Exact(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Window events into the game's input, between frames.
class WindowInput {
public:
    // The window is held by reference and must outlive this object. The recorder may be null,
    // which means nothing is recorded.
    WindowInput(DesktopWindow& window, ReplayRecorder* recorder) : window_(window), recorder_(recorder) {}

    // Applies the events in the order they came, recording each just before it acts, and then lets
    // the pointer prepare for the frame. Play calls it once a turn even with no events, because
    // BeforeFrame needs the current time regardless.
    void Feed(engine::Scene& scene, const std::vector<WindowEvent>& events, double now) {
        // A recording holds what reached the game, in canvas units, so it
        // plays back the same whatever the window's size.
        const auto record = [&](const std::string& words) {
            // Stamped with the scene's frame count, so the input is tied to a frame rather than to
            // real time.
            if (recorder_) recorder_->Input(scene.time().frameCount, words);
        };
        for (const WindowEvent& e : events) {
            switch (e.kind) {
                case WindowEvent::Kind::Key:
                    if (std::optional<engine::Key> key = KeyOf(e.key)) {
                        record(std::string("key ") + engine::KeyName(*key) + (e.down ? " down" : " up"));
                        if (e.down) scene.input().Press(*key);
                        else scene.input().Release(*key);
                    }
                    break;
                case WindowEvent::Kind::MouseButton: {
                    std::optional<PointerButton> which = ButtonOf(e.button);
                    // Buttons other than left and right stop here, before the recording, so the
                    // text below has just two cases to name.
                    if (!which) break;
                    const engine::Vec2 at = Canvas(e.x, e.y);
                    record(std::string("pointer ") + (e.down ? "down " : "up ") +
                           (*which == PointerButton::Left ? "left " : "right ") + Exact(at.x) + " " + Exact(at.y));
                    if (e.down) pointer_.Down(scene, *which, at);
                    else pointer_.Up(scene, *which, at);
                    break;
                }
                case WindowEvent::Kind::CursorMoved: {
                    const engine::Vec2 at = Canvas(e.x, e.y);
                    record("pointer move " + Exact(at.x) + " " + Exact(at.y));
                    pointer_.Move(scene, at);
                    break;
                }
                case WindowEvent::Kind::Wheel:
                    // The recorded step is cast to float just as the one passed on is, so both are
                    // the same number. The time goes along because the pointer's Wheel takes it as
                    // well.
                    record("wheel " + Exact(static_cast<float>(e.wheel)) + " " + Exact(now));
                    pointer_.Wheel(scene, static_cast<float>(e.wheel), now);
                    break;
                case WindowEvent::Kind::FocusLost:
                    record("focus-lost");
                    // Keys and buttons let go while away would otherwise stay held.
                    scene.input().ReleaseAll();
                    pointer_.LetGoAll(scene);
                    break;
            }
        }
        // Written on each call, also when no event came, since BeforeFrame is given the time too.
        record("before-frame " + Exact(now));
        pointer_.BeforeFrame(scene, now);
    }

private:
    static std::optional<PointerButton> ButtonOf(int glfwButton) {
        if (glfwButton == GLFW_MOUSE_BUTTON_LEFT) return PointerButton::Left;
        if (glfwButton == GLFW_MOUSE_BUTTON_RIGHT) return PointerButton::Right;
        return std::nullopt;
    }

    // A window point on the HUD canvas, as the renderer lays the canvas out.
    engine::Vec2 Canvas(double x, double y) const {
        // The cursor comes in window units but the canvas is laid out in framebuffer pixels, and
        // the two differ on scaled displays. With a window 800 wide and a framebuffer 1600 wide,
        // sx is 2 and x = 100 becomes pixel 200 before ToCanvas. A window side of 0 falls back to
        // a scale of 1 instead of dividing by zero.
        int ww = 1, wh = 1, fw = 1, fh = 1;
        window_.WindowSize(ww, wh);
        window_.FramebufferSize(fw, fh);
        float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1;
        float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1;
        return render::Renderer::CanvasFor(fw, fh).ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }

    DesktopWindow& window_;
    ReplayRecorder* recorder_;
    // Kept between calls to Feed, so a press and its release in a later turn meet the same state.
    PointerInput pointer_;
};

}  // namespace

// Gives null after printing the reason to stderr. The window has to come before the renderer's
// Init, which needs an OpenGL context to work in; if Init fails, the window goes away with the
// unique_ptr.
std::unique_ptr<GameWindow> GameWindow::Open(const WindowRunSettings& settings) {
    const std::string purpose = settings.screenshotPath.empty() ? "open the game window" : "take a screenshot";
    WindowSettings ws;
    // A screenshot is drawn off screen: nobody needs to see the window, and
    // a hidden one can be neither covered nor resized while the frames run.
    ws.visible = settings.screenshotPath.empty();
    ws.vsync = settings.vsync;
    std::string error;
    std::unique_ptr<DesktopWindow> desktop = DesktopWindow::Open(ws, error);
    if (!desktop) {
        std::cerr << "bearsim: cannot " << purpose << ": " << error
                  << "; run `bearsim --headless` to play through the console\n";
        return nullptr;
    }
    std::unique_ptr<GameWindow> window(new GameWindow(std::move(desktop), settings));
    render::RendererSettings rs;
    // An empty path keeps the default font of RendererSettings.
    if (!settings.fontPath.empty()) rs.fontPath = settings.fontPath;
    if (std::string e = window->renderer_->Init(rs); !e.empty()) {
        std::cerr << "bearsim: cannot " << purpose << ": " << e << "\n";
        return nullptr;
    }
    // A font problem is only reported, unlike a failed Init: the game can be played without text.
    if (!window->renderer_->fontProblem().empty())
        std::cerr << "bearsim: " << window->renderer_->fontProblem() << "; the game runs without text\n";
    return window;
}

GameWindow::GameWindow(std::unique_ptr<DesktopWindow> window, const WindowRunSettings& settings)
    : window_(std::move(window)), renderer_(std::make_unique<render::Renderer>()), settings_(settings) {}

// Defaulted here, where the types behind the unique_ptr members are complete, as deleting them
// requires.
GameWindow::~GameWindow() = default;

int GameWindow::Run(Session& session) { return settings_.screenshotPath.empty() ? Play(session) : Screenshot(session); }

// A failure leaves sound_ null and is logged, but does not stop the run.
void GameWindow::OpenSound() {
    std::string why;
    sound_ = engine::AudioDevice::Open(why);
    if (!sound_) engine::log::Info("sound: " + why + "; the game runs silent");
}

// Shows the scene as it stands without advancing it. The size is read afresh each time, so a
// resized window is followed, and a window with no pixels is skipped while the sound is still
// updated.
void GameWindow::ShowFrame(Session& session) {
    int width = 0, height = 0;
    window_->FramebufferSize(width, height);
    if (width > 0 && height > 0) {
        render::OffscreenTarget::BindWindow();
        renderer_->Draw(session.scene(), width, height);
        window_->Present();
    }
    engine::HearFromMainCamera(sound_.get(), session.scene());
}

// The window's answers to `screenshot` and `pose`.
class GameWindow::Frame : public DrawnFrame {
public:
    // Keeps references only, so the session and the renderer must outlive it.
    Frame(Session& session, render::Renderer& renderer) : session_(session), renderer_(renderer) {}

    // At the HUD canvas size, as the screenshots of a start are.
    std::string SavePicture(const std::string& path) override {
        const int width = static_cast<int>(engine::kReferenceCanvas.x);
        const int height = static_cast<int>(engine::kReferenceCanvas.y);
        // Made for the first picture and reused after that. It is stored only once Create has
        // succeeded, so a failure is tried again at the next request.
        if (!target_) {
            auto target = std::make_unique<render::OffscreenTarget>();
            if (std::string e = target->Create(width, height); !e.empty()) return e;
            target_ = std::move(target);
        }
        // Draws the present state once more into the off-screen target; no game time passes for a
        // picture.
        target_->Bind();
        renderer_.Draw(session_.scene(), width, height);
        std::vector<uint8_t> rgb = target_->ReadRgb();
        // The pixels are already copied into rgb, so drawing can go back to the window before the
        // file is written. The result is an error text, empty on success.
        render::OffscreenTarget::BindWindow();
        return WritePng(path, width, height, rgb);
    }

    // Answers JSON null when the object has no Look, no rig or no last pose. Only bones the rig
    // has are listed, so a reader must expect some names to be absent.
    engine::Json PoseOf(const engine::GameObject& object) override {
        const render::BodyPose* pose = renderer_.bodies().LastPose(object);
        const auto* look = object.GetComponent<engine::Look>();
        const render::Rig* rig = look ? renderer_.bodies().RigFor(*look) : nullptr;
        if (!pose || !rig) return nullptr;
        auto vec = [](engine::Vec3 v) { return engine::Json::array({v.x, v.y, v.z}); };
        engine::Json bones = engine::Json::object();
        for (size_t b = 0; b < render::kBoneCount; ++b)
            if (rig->has[b])
                bones[render::BoneName(static_cast<render::Bone>(b))] = {{"euler", vec(pose->bones[b].euler)},
                                                                          {"shift", vec(pose->bones[b].shift)}};
        return {{"rear", pose->rear}, {"side", pose->side}, {"spin", pose->spin}, {"pitch", pose->pitch},
                {"crouch", pose->crouch}, {"bones", bones}};
    }

private:
    Session& session_;
    render::Renderer& renderer_;
    std::unique_ptr<render::OffscreenTarget> target_;
};

// Each line read goes to the console, and every frame its command runs comes back through the hook
// below to be shown. The result is 0 if the session is still running at the end, otherwise 1.
int GameWindow::RunScript(Session& session, std::istream& in, std::ostream& out) {
    OpenSound();
    Console console(session);
    Frame frame(session, *renderer_);
    console.SetDrawnFrame(&frame);
    // Each frame is shown when its simulated time has come in real time.
    double shownAt = window_->Now();
    // The hook captures locals of this function by reference, which is why it is removed before
    // returning.
    session.SetFrameHook([&] {
        // Closing the window ends the script as Esc ends a play.
        window_->TakeEvents();
        if (window_->closeRequested()) session.scene().app().Quit();
        if (!settings_.fast) {
            // With shownAt at 10.00 and a step of 0.02 the frame is due at 10.02; if the clock
            // says 10.005, the thread sleeps 15 ms. A small delay stays in shownAt, so the next
            // waits shrink until it is made up.
            shownAt += session.scene().time().deltaTime;
            double wait = shownAt - window_->Now();
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            // Behind by more than a long frame: a slow machine shows what it
            // can rather than rushing to catch up.
            else if (wait < -kLongestFrame) shownAt = window_->Now();
        }
        ShowFrame(session);
    });
    // Drawn before the first line is read, since getline may block for long and the window would
    // have nothing to show.
    ShowFrame(session);
    std::string text;
    while (!console.finished() && !window_->closeRequested() && std::getline(in, text)) {
        window_->TakeEvents();
        std::optional<std::string> answer = console.Answer(text);
        // Flushed at once, so a program driving the script through a pipe can wait for each
        // answer.
        if (answer) out << *answer << '\n' << std::flush;
        // Time spent waiting for input is not lateness. If shownAt was 10 and the next line came
        // at 15, a step of 0.02 is due at 15.02.
        shownAt = std::max(shownAt, window_->Now());
    }
    session.SetFrameHook({});
    return session.running() ? 0 : 1;
}

// Goes on until the window closes, the game quits or the frame limit is reached.
int GameWindow::Play(Session& session) {
    DesktopWindow* window = window_.get();
    render::Renderer& renderer = *renderer_;
    const WindowRunSettings& settings = settings_;
    WindowInput input(*window, recorder_);
    OpenSound();
    const double started = window->Now();
    double last = started, reportStart = last;
    int frames = 0, framesSinceReport = 0;
    render::RenderStats stats;
    LinkLauncher links;
    while (!window->closeRequested() && !session.quitRequested()) {
        // Fetched anew each turn, because TakeSceneLoad may have replaced the scene in the last
        // one.
        engine::Scene& scene = session.scene();
        if (settings.pauseInBackground && window->inBackground()) {
            // Asleep: no frames, no clock. The focus-lost event has already
            // let go of the keys; the events are taken so none piles up.
            input.Feed(scene, window->TakeEvents(), window->Now());
            window->WaitForEvents(kBackgroundPoll);
            // Moves the clock past the sleep, so the first frame after it does not count the time
            // away.
            last = window->Now();
            continue;
        }
        double now = window->Now();
        input.Feed(scene, window->TakeEvents(), now);
        // The lower bound keeps the step above zero when two turns fall on the same clock reading;
        // the upper one turns a stall of several seconds into a single step of kLongestFrame.
        double dt = std::clamp(now - last, 1e-4, kLongestFrame);
        last = now;
        // Recorded before the frame runs, so it carries the same frame count as the input fed for
        // it, and rounded to the float that Frame receives.
        if (recorder_) recorder_->Input(scene.time().frameCount, "frame " + Exact(static_cast<float>(dt)));
        scene.Frame(static_cast<float>(dt));
        links.LaunchNew(scene);
        // Esc asks the game to close, and the game asks the application.
        if (session.quitRequested()) break;
        // A scene the game asked to load takes the running one's place; the
        // next turn of the loop draws it.
        if (session.TakeSceneLoad()) continue;
        int width = 0, height = 0;
        window->FramebufferSize(width, height);
        // A minimised window has no pixels; the game goes on undrawn.
        if (width > 0 && height > 0) {
            render::OffscreenTarget::BindWindow();
            stats = renderer.Draw(scene, width, height);
            window->Present();
        }
        engine::HearFromMainCamera(sound_.get(), scene);
        // Turns that slept or ended in a scene load never get here and are not counted; undrawn
        // turns of a minimised window are.
        ++frames;
        ++framesSinceReport;
        // About once a second: 50 frames in 1.0 s are reported as 20 ms a frame. The draw calls
        // and triangles are those of the last frame drawn.
        if (settings.renderStats && now - reportStart >= 1) {
            Report(stats);
            std::cerr << ", " << (now - reportStart) / framesSinceReport * 1000 << " ms a frame\n";
            reportStart = now;
            framesSinceReport = 0;
        }
        if (settings.frames && frames >= *settings.frames) break;
    }
    if (settings.renderStats && frames > 0) {
        Report(stats);
        std::cerr << "; " << frames << " frames at " << (window->Now() - started) / frames * 1000 << " ms a frame on average\n";
    }
    return 0;
}

// Draws at the reference canvas size, whatever the hidden window's own size. Returns 1 if the
// target cannot be made or the file cannot be written.
int GameWindow::Screenshot(Session& session) {
    const engine::Vec2 canvas = engine::kReferenceCanvas;
    const int width = static_cast<int>(canvas.x), height = static_cast<int>(canvas.y);
    render::Renderer& renderer = *renderer_;
    const WindowRunSettings& settings = settings_;
    render::OffscreenTarget target;
    if (std::string e = target.Create(width, height); !e.empty()) {
        std::cerr << "bearsim: cannot take a screenshot: " << e << "\n";
        return 1;
    }
    const int frames = settings.frames.value_or(kScreenshotFrames);
    render::RenderStats stats;
    // The session's start ran the first frame; each frame is drawn as it ends.
    for (int i = 0; i < frames; ++i) {
        // Three frames mean three drawings but only two steps here. The step is the session's
        // fixed one, not the clock's, so the picture does not depend on the machine's speed.
        if (i > 0) session.scene().Frame(session.frameDt());
        target.Bind();
        stats = renderer.Draw(session.scene(), width, height);
        if (session.quitRequested()) break;
    }
    // Each drawing goes to the same target, so this reads the last one.
    std::vector<uint8_t> rgb = target.ReadRgb();
    if (std::string e = WritePng(settings.screenshotPath, width, height, rgb); !e.empty()) {
        std::cerr << "bearsim: cannot write the screenshot " << settings.screenshotPath << ": " << e << "\n";
        return 1;
    }
    std::cerr << "bearsim: wrote " << settings.screenshotPath << " (" << width << "x" << height << " after " << frames
              << " frames)\n";
    Report(stats);
    std::cerr << "\n";
    return 0;
}

}  // namespace app
