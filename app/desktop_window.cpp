/*
 * Opens a GLFW window and turns its callbacks into a queue of WindowEvents. Open sets up the
 * library, the window and the context, then ties the object to the window through the user
 * pointer, by which every window callback finds its way back. The callbacks run while GLFW polls
 * or waits; they append to events_ or update the cursor and focus state. TakeEvents polls and then
 * hands the queue over in order.
 */
#include "app/desktop_window.h"

#include <epoxy/gl.h>
// After epoxy, which must come before any other OpenGL header.
#include <GLFW/glfw3.h>

namespace app {
namespace {

// GLFW reports errors through a callback; the latest one explains a failure.
std::string& LastError() {
    static std::string text;
    return text;
}

void RecordError(int, const char* description) { LastError() = description ? description : "unknown error"; }

std::string Reason(const char* fallback) { return LastError().empty() ? fallback : LastError(); }

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings, std::string& error) {
    glfwSetErrorCallback(RecordError);
    // The text outlives a call, so an earlier failure must not be given as the reason for this
    // one.
    LastError().clear();
    if (!glfwInit()) {
        error = "no display to open a window on (" + Reason("GLFW could not start") + ")";
        return nullptr;
    }
    // Hints apply to windows created after them, so they all come before glfwCreateWindow.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, settings.visible ? GLFW_TRUE : GLFW_FALSE);
    GLFWwindow* window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr, nullptr);
    if (!window) {
        // The reason is copied into the message before GLFW is shut down.
        error = "cannot open an OpenGL 3.3 core window (" + Reason("no reason given") + ")";
        glfwTerminate();
        return nullptr;
    }
    // The swap interval belongs to the current context, so this must come before it is set.
    glfwMakeContextCurrent(window);
    // In step with the screen: no frames drawn that nobody sees.
    glfwSwapInterval(settings.vsync ? 1 : 0);
    // The constructor is private, which rules out make_unique. From here on the destructor closes
    // the window and GLFW.
    std::unique_ptr<DesktopWindow> self(new DesktopWindow(window));
    // Of() dereferences this pointer, so it is set before the first callback is installed. The
    // object lives on the heap and cannot be copied, so the address holds until it is destroyed.
    glfwSetWindowUserPointer(window, self.get());
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
        // Held keys repeat; the game wants the press and the release only.
        if (action == GLFW_REPEAT) return;
        WindowEvent e;
        e.kind = WindowEvent::Kind::Key;
        e.key = key;
        e.down = action == GLFW_PRESS;
        Of(w).events_.push_back(e);
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
        DesktopWindow& self = Of(w);
        WindowEvent e;
        e.kind = WindowEvent::Kind::MouseButton;
        e.button = button;
        e.down = action == GLFW_PRESS;
        // GLFW passes no position with a button, so the click takes the last one known.
        e.x = self.cursorX_;
        e.y = self.cursorY_;
        self.events_.push_back(e);
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        DesktopWindow& self = Of(w);
        self.cursorX_ = x;
        self.cursorY_ = y;
        WindowEvent e;
        e.kind = WindowEvent::Kind::CursorMoved;
        e.x = x;
        e.y = y;
        self.events_.push_back(e);
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double, double dy) {
        WindowEvent e;
        e.kind = WindowEvent::Kind::Wheel;
        e.wheel = dy;
        Of(w).events_.push_back(e);
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) { Of(w).iconified_ = iconified == GLFW_TRUE; });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
        DesktopWindow& self = Of(w);
        self.focused_ = focused == GLFW_TRUE;
        if (self.focused_) self.everFocused_ = true;
        // Gaining the focus only changes the flags; losing it also queues an event.
        if (focused) return;
        WindowEvent e;
        e.kind = WindowEvent::Kind::FocusLost;
        self.events_.push_back(e);
    });
    // A window created with the focus reports no change for it.
    if (glfwGetWindowAttrib(window, GLFW_FOCUSED)) self->focused_ = self->everFocused_ = true;
    // Gives a click that comes before any cursor movement a real position.
    glfwGetCursorPos(window, &self->cursorX_, &self->cursorY_);
    return self;
}

DesktopWindow& DesktopWindow::Of(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

DesktopWindow::~DesktopWindow() {
    glfwDestroyWindow(window_);
    // This ends GLFW for the whole process, so two of these windows cannot overlap in lifetime.
    glfwTerminate();
}

bool DesktopWindow::closeRequested() const { return glfwWindowShouldClose(window_); }

std::vector<WindowEvent> DesktopWindow::TakeEvents() {
    // Events gathered earlier, for instance during WaitForEvents, are still queued and come out
    // ahead of the ones polled here.
    glfwPollEvents();
    std::vector<WindowEvent> out;
    out.swap(events_);
    return out;
}

void DesktopWindow::Present() { glfwSwapBuffers(window_); }

void DesktopWindow::WaitForEvents(double seconds) { glfwWaitEventsTimeout(seconds); }

void DesktopWindow::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window_, &width, &height); }

void DesktopWindow::WindowSize(int& width, int& height) const { glfwGetWindowSize(window_, &width, &height); }

// The clock starts at glfwInit, which Open calls.
double DesktopWindow::Now() const { return glfwGetTime(); }

}  // namespace app
