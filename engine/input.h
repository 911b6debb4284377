#pragma once
// Keys held and keys that went down this frame; touches by finger. The window
// (or the console) feeds it between frames.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

enum class Key { W, A, S, D, H, J, K, L, Escape, Space, Up, Down, Left, Right, Count };

std::optional<Key> KeyFromName(const std::string& name);
const char* KeyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
    // Where the finger went down: a finger that pressed a widget keeps
    // pressing it while it slides, as a thumb off the stick does.
    Vec2 startPosition{};
};

class Input {
public:
    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }

    void Press(Key key);
    void Release(Key key);
    // Down for one frame, released when that frame ends.
    void Tap(Key key);
    // Every key up at once, with no press left over (a scene restart).
    void ReleaseAll();

    const std::vector<Touch>& touches() const { return touches_; }
    void SetTouch(const Touch& touch);
    // Every finger gone at once, with no ended phase seen (a scene restart).
    void ClearTouches() { touches_.clear(); }

    // Called by the scene when a frame ends.
    void EndFrame();

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    std::array<bool, static_cast<size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<size_t>(Key::Count)> down_{};
    std::array<bool, static_cast<size_t>(Key::Count)> releaseAtEnd_{};
    std::vector<Touch> touches_;
};

}  // namespace engine
