#include "app/window_game.h"

#include "app/link_launcher.h"

#include <epoxy/gl.h>
// After epoxy, which must come before any other OpenGL header.
#include <GLFW/glfw3.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/desktop_window.h"
#include "app/png_file.h"
#include "app/pointer_input.h"
#include "engine/ui/widgets.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"

namespace app {
namespace {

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

void Report(const render::RenderStats& s) {
    std::cerr << "bearsim: render: " << s.drawCalls << " draw calls, " << s.triangles << " triangles a frame";
}

// Window events into the game's input, between frames.
class WindowInput {
public:
    explicit WindowInput(DesktopWindow& window) : window_(window) {}

    void Feed(engine::Scene& scene, const std::vector<WindowEvent>& events, double now) {
        for (const WindowEvent& e : events) {
            switch (e.kind) {
                case WindowEvent::Kind::Key:
                    if (std::optional<engine::Key> key = KeyOf(e.key)) {
                        if (e.down) scene.input().Press(*key);
                        else scene.input().Release(*key);
                    }
                    break;
                case WindowEvent::Kind::MouseButton: {
                    std::optional<PointerButton> which = ButtonOf(e.button);
                    if (!which) break;
                    if (e.down) pointer_.Down(scene, *which, Canvas(e.x, e.y));
                    else pointer_.Up(scene, *which, Canvas(e.x, e.y));
                    break;
                }
                case WindowEvent::Kind::CursorMoved: pointer_.Move(scene, Canvas(e.x, e.y)); break;
                case WindowEvent::Kind::Wheel: pointer_.Wheel(scene, static_cast<float>(e.wheel), now); break;
                case WindowEvent::Kind::FocusLost:
                    // Keys and buttons let go while away would otherwise stay held.
                    scene.input().ReleaseAll();
                    pointer_.LetGoAll(scene);
                    break;
            }
        }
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
        int ww = 1, wh = 1, fw = 1, fh = 1;
        window_.WindowSize(ww, wh);
        window_.FramebufferSize(fw, fh);
        float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1;
        float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1;
        return render::Renderer::CanvasFor(fw, fh).ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }

    DesktopWindow& window_;
    PointerInput pointer_;
};

}  // namespace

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
    if (!settings.fontPath.empty()) rs.fontPath = settings.fontPath;
    if (std::string e = window->renderer_->Init(rs); !e.empty()) {
        std::cerr << "bearsim: cannot " << purpose << ": " << e << "\n";
        return nullptr;
    }
    if (!window->renderer_->fontProblem().empty())
        std::cerr << "bearsim: " << window->renderer_->fontProblem() << "; the game runs without text\n";
    return window;
}

GameWindow::GameWindow(std::unique_ptr<DesktopWindow> window, const WindowRunSettings& settings)
    : window_(std::move(window)), renderer_(std::make_unique<render::Renderer>()), settings_(settings) {}

GameWindow::~GameWindow() = default;

int GameWindow::Run(Session& session) { return settings_.screenshotPath.empty() ? Play(session) : Screenshot(session); }

int GameWindow::Play(Session& session) {
    DesktopWindow* window = window_.get();
    render::Renderer& renderer = *renderer_;
    const WindowRunSettings& settings = settings_;
    WindowInput input(*window);
    const double started = window->Now();
    double last = started, reportStart = last;
    int frames = 0, framesSinceReport = 0;
    render::RenderStats stats;
    LinkLauncher links;
    while (!window->closeRequested() && !session.quitRequested()) {
        engine::Scene& scene = session.scene();
        if (settings.pauseInBackground && window->inBackground()) {
            // Asleep: no frames, no clock. The focus-lost event has already
            // let go of the keys; the events are taken so none piles up.
            input.Feed(scene, window->TakeEvents(), window->Now());
            window->WaitForEvents(kBackgroundPoll);
            last = window->Now();
            continue;
        }
        double now = window->Now();
        input.Feed(scene, window->TakeEvents(), now);
        double dt = std::clamp(now - last, 1e-4, kLongestFrame);
        last = now;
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
        ++frames;
        ++framesSinceReport;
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
        if (i > 0) session.scene().Frame(session.frameDt());
        target.Bind();
        stats = renderer.Draw(session.scene(), width, height);
        if (session.quitRequested()) break;
    }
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
