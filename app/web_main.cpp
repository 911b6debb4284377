// bearsim in the browser: the page's storage as the save, the game world built
// as on the desktop, drawn with WebGL 2 into the page's #canvas on the
// browser's animation frames, fed by touch (and by a keyboard and a mouse where
// the device has them). The page's console reaches the same commands as the
// headless game through bearsim_command. web/bearsim_page.js is the other half.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/console.h"
#include "app/pointer_input.h"
#include "app/session.h"
#include "app/touch_input.h"
#include "app/window_game.h"
#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/ui/widgets.h"
#include "engine/web_store.h"
#include "render/offscreen_target.h"
#include "render/renderer.h"

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the build puts the HUD's font in the page's file system (see app/CMakeLists.txt).
constexpr const char* kFontPath = "/fonts/DejaVuSans.ttf";
// Frames the page's frame-time figure is averaged over: two seconds at 60 Hz.
constexpr int kFrameTimeWindow = 120;

// What the page shows and keeps: hooks of Module set by web/bearsim_page.js.
EM_JS(void, bearsim_page_failed, (const char* why), {
    if (Module.bearsimFailed) Module.bearsimFailed(UTF8ToString(why));
});
EM_JS(void, bearsim_page_ready, (), {
    if (Module.bearsimReady) Module.bearsimReady();
});
EM_JS(void, bearsim_page_ended, (), {
    if (Module.bearsimEnded) Module.bearsimEnded();
});
EM_JS(void, bearsim_page_log, (int level, const char* line), {
    if (Module.bearsimLog) Module.bearsimLog(level, UTF8ToString(line));
});

std::optional<engine::Key> KeyOf(const char* code) {
    static const std::pair<const char*, engine::Key> keys[] = {
        {"KeyW", engine::Key::W}, {"KeyA", engine::Key::A}, {"KeyS", engine::Key::S},
        {"KeyD", engine::Key::D}, {"KeyH", engine::Key::H}, {"KeyJ", engine::Key::J},
        {"KeyK", engine::Key::K}, {"KeyL", engine::Key::L}, {"Escape", engine::Key::Escape},
        {"Space", engine::Key::Space}, {"ArrowUp", engine::Key::Up}, {"ArrowDown", engine::Key::Down},
        {"ArrowLeft", engine::Key::Left}, {"ArrowRight", engine::Key::Right},
    };
    for (const auto& [name, key] : keys)
        if (std::strcmp(code, name) == 0) return key;
    return std::nullopt;
}

struct WebGame {
    std::unique_ptr<engine::ProgressStore> store;
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::Console> console;
    render::Renderer renderer;
    std::unique_ptr<engine::AudioDevice> sound;
    app::TouchInput touch;
    app::PointerInput pointer;
    const engine::Scene* drawnScene = nullptr;
    double last = 0;
    bool readyShown = false;
    bool ended = false;
    // Milliseconds of work (the game's frame and its drawing) of recent frames.
    double frameMs[kFrameTimeWindow] = {};
    int framesTimed = 0;
    std::string answer;
};

WebGame* game = nullptr;

// A point of the canvas element (CSS pixels) on the HUD canvas, as the
// renderer lays it out in the drawing buffer.
engine::Vec2 CanvasPoint(double cssX, double cssY) {
    int width = 1, height = 1;
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    float sx = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
    float sy = cssHeight > 0 ? static_cast<float>(height / cssHeight) : 1;
    return render::Renderer::CanvasFor(width, height).ToCanvas({static_cast<float>(cssX) * sx, static_cast<float>(cssY) * sy});
}

// Another scene took over (a load the game asked for, a console restart):
// what was kept of the old one goes.
void FollowScene() {
    engine::Scene* scene = &game->session->scene();
    if (scene == game->drawnScene) return;
    game->renderer.Forget();
    game->touch.Forget();
    game->pointer = app::PointerInput();
    game->drawnScene = scene;
}

void End() {
    if (game->ended) return;
    game->ended = true;
    emscripten_cancel_main_loop();
    bearsim_page_ended();
}

bool Playing() { return game && !game->ended && game->session->running(); }

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!Playing()) return EM_TRUE;
    engine::Scene& scene = game->session->scene();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        engine::Vec2 at = CanvasPoint(static_cast<double>(t.targetX), static_cast<double>(t.targetY));
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: game->touch.Down(scene, t.identifier, at); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: game->touch.Move(scene, t.identifier, at); break;
            default: game->touch.Up(scene, t.identifier, at); break;
        }
    }
    // Handled: the page must not scroll, zoom or open a menu for it.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    std::optional<engine::Key> key = KeyOf(e->code);
    if (!key || !Playing()) return EM_FALSE;
    if (e->repeat) return EM_TRUE;
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) game->session->scene().input().Press(*key);
    else game->session->scene().input().Release(*key);
    return EM_TRUE;
}

std::optional<app::PointerButton> ButtonOf(unsigned short button) {
    if (button == 0) return app::PointerButton::Left;
    if (button == 2) return app::PointerButton::Right;
    return std::nullopt;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!Playing()) return EM_TRUE;
    engine::Scene& scene = game->session->scene();
    engine::Vec2 at = CanvasPoint(static_cast<double>(e->targetX), static_cast<double>(e->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        game->pointer.Move(scene, at);
    } else if (std::optional<app::PointerButton> which = ButtonOf(e->button)) {
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) game->pointer.Down(scene, *which, at);
        else game->pointer.Up(scene, *which, at);
    }
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    if (!Playing() || e->deltaY == 0) return EM_TRUE;
    // A wheel step away from the player is a negative deltaY; the pointer
    // takes positive steps as away, one step a notch.
    float steps = e->deltaY < 0 ? 1.0f : -1.0f;
    game->pointer.Wheel(game->session->scene(), steps, emscripten_get_now() / 1000.0);
    return EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void*) {
    if (!Playing()) return EM_FALSE;
    // Keys and fingers let go while away would otherwise stay held.
    engine::Scene& scene = game->session->scene();
    scene.input().ReleaseAll();
    game->touch.LetGoAll(scene);
    game->pointer.LetGoAll(scene);
    return EM_FALSE;
}

void Frame() {
    if (!Playing()) return End();
    const double started = emscripten_get_now();
    const double now = started / 1000.0;
    FollowScene();
    engine::Scene& scene = game->session->scene();
    game->pointer.BeforeFrame(scene, now);
    // The same clamp as the desktop loop: a tab in the background gets no
    // animation frames, and coming back must not make up the time away.
    double dt = std::clamp(now - game->last, 1e-4, app::kLongestFrame);
    game->last = now;
    scene.Frame(static_cast<float>(dt));
    engine::HearFromMainCamera(game->sound.get(), scene);
    if (game->session->quitRequested()) return End();
    if (game->session->TakeSceneLoad()) return;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width > 0 && height > 0) {
        render::OffscreenTarget::BindWindow();
        game->renderer.Draw(scene, width, height);
    }
    game->frameMs[game->framesTimed++ % kFrameTimeWindow] = emscripten_get_now() - started;
    if (!game->readyShown) {
        game->readyShown = true;
        bearsim_page_ready();
    }
}

std::string OpenWebGl() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // As the desktop window: no multisampling, which a phone's GPU may take
    // in its stride but a software renderer pays for with every pixel.
    attributes.antialias = EM_FALSE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) return "this browser offers no WebGL 2 (it may be switched off)";
    emscripten_webgl_make_context_current(context);
    return {};
}

}  // namespace

extern "C" {

// One console line, answered as the headless game answers it: the JSON text,
// or null for a blank line or a comment. The answer lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* bearsim_command(const char* line) {
    if (!game || !game->console) return nullptr;
    std::optional<std::string> answer = game->console->Answer(line ? line : "");
    if (game->console->finished()) End();
    if (!answer) return nullptr;
    game->answer = std::move(*answer);
    return game->answer.c_str();
}

// The average work of a recent frame (the game's frame and its drawing), in
// milliseconds; 0 before the first frame.
EMSCRIPTEN_KEEPALIVE double bearsim_frame_ms() {
    if (!game || game->framesTimed == 0) return 0;
    int n = std::min(game->framesTimed, kFrameTimeWindow);
    double sum = 0;
    for (int i = 0; i < n; ++i) sum += game->frameMs[i];
    return sum / n;
}

// Where a HUD widget is on the page: "[left, top, right, bottom]" in CSS
// pixels of the canvas element, or null when there is no such widget or it is
// not on the screen. For tests that put a finger on a button.
EMSCRIPTEN_KEEPALIVE const char* bearsim_widget_rect(const char* name) {
    if (!Playing() || !name) return nullptr;
    engine::GameObject* o = game->session->scene().Find(name);
    const auto* widget = o ? o->GetComponent<engine::Widget>() : nullptr;
    if (!widget || !o->activeInHierarchy()) return nullptr;
    int width = 1, height = 1;
    double cssWidth = 1, cssHeight = 1;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const render::HudCanvas hud = render::Renderer::CanvasFor(width, height);
    const engine::Rect rect = widget->rect();
    const engine::Vec2 min = hud.ToPixels(rect.min), max = hud.ToPixels(rect.max);
    const double sx = cssWidth / width, sy = cssHeight / height;
    game->answer = "[" + std::to_string(min.x * sx) + "," + std::to_string(min.y * sy) + "," +
                   std::to_string(max.x * sx) + "," + std::to_string(max.y * sy) + "]";
    return game->answer.c_str();
}

}  // extern "C"

int main() {
    engine::log::SetSink([](engine::LogLevel level, const std::string& line) {
        bearsim_page_log(static_cast<int>(level), line.c_str());
    });
    game = new WebGame();

    // The drawing surface first: without WebGL 2 there is nothing to start.
    if (std::string why = OpenWebGl(); !why.empty()) {
        bearsim_page_failed(("bearsim cannot start: " + why + ".").c_str());
        return 1;
    }
    render::RendererSettings rs;
    rs.fontPath = kFontPath;
    if (std::string why = game->renderer.Init(rs); !why.empty()) {
        bearsim_page_failed(("bearsim cannot draw: " + why + ".").c_str());
        return 1;
    }
    if (!game->renderer.fontProblem().empty())
        engine::log::Warning(game->renderer.fontProblem() + "; the game runs without text");

    engine::WebStore::OpenResult opened = engine::WebStore::Open(engine::LocalStorageArea());
    if (opened.store) {
        if (!opened.message.empty()) engine::log::Warning(opened.message);
        opened.store->SetErrorSink([](const std::string& line) { engine::log::Error(line); });
        game->store = std::move(opened.store);
    } else {
        engine::log::Error(opened.message);
        engine::log::Error("Playing on without a save: progress made now is not saved.");
        game->store = std::make_unique<engine::MemoryStore>();
    }

    game->session = std::make_unique<app::Session>(*game->store, app::DefaultWorldSettings());
    if (std::string error = game->session->Start(); !error.empty()) {
        bearsim_page_failed(("bearsim cannot start: " + error).c_str());
        return 1;
    }
    game->console = std::make_unique<app::Console>(*game->session);

    // Sound through emscripten's OpenAL (Web Audio); a browser without it
    // plays silent, with one line in the log.
    std::string why;
    game->sound = engine::AudioDevice::Open(why);
    if (!game->sound) engine::log::Warning("sound: " + why + "; the game runs silent");

    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnBlur);

    game->last = emscripten_get_now() / 1000.0;
    // 0 frames a second: the browser's animation frames. Not simulating an
    // endless loop, main returns and the runtime stays alive for the loop.
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    return 0;
}
