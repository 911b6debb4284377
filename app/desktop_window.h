#pragma once
// The desktop window: GLFW with an OpenGL 3.3 core context, resizable, and
// what happened to it since the last look (keys, mouse, resizes, focus).

#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace app {

struct WindowEvent {
    enum class Kind { Key, MouseButton, CursorMoved, Wheel, FocusLost } kind = Kind::Key;
    int key = 0;     // a GLFW key code
    int button = 0;  // a GLFW mouse button
    bool down = false;
    double x = 0, y = 0;  // the cursor, in window coordinates
    double wheel = 0;     // vertical scroll steps
};

struct WindowSettings {
    int width = 1280, height = 720;
    bool visible = true;
    // In step with the screen; off draws as fast as it can (for measuring).
    bool vsync = true;
    std::string title = "bearsim";
};

class DesktopWindow {
public:
    // Null, with the reason in `error`, when there is no display to open a
    // window on or no OpenGL 3.3 core context to be had.
    static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    bool closeRequested() const;
    // Polls the system and hands over what happened since the last call.
    std::vector<WindowEvent> TakeEvents();
    void Present();
    // The drawable size in pixels (larger than the window's on a dense screen).
    void FramebufferSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Seconds since the window opened.
    double Now() const;

    // The player has gone elsewhere: the window is minimised, or it lost the
    // focus it once had. A window that never had the focus (a bare X server
    // with no window manager, as in tests) is never in the background.
    bool inBackground() const { return iconified_ || (everFocused_ && !focused_); }
    // Sleeps until something happens to the window, or `seconds` pass.
    void WaitForEvents(double seconds);

private:
    explicit DesktopWindow(GLFWwindow* window) : window_(window) {}
    static DesktopWindow& Of(GLFWwindow* window);

    GLFWwindow* window_;
    std::vector<WindowEvent> events_;
    double cursorX_ = 0, cursorY_ = 0;
    bool focused_ = false, everFocused_ = false, iconified_ = false;
};

}  // namespace app
