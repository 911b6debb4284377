/*
 * Turns key and finger reports into state that holds for one frame. Presses set a held flag and a
 * went-down flag, touches are merged by finger id, and EndFrame clears whatever lasts a single
 * frame, so it must run after the frame's readers.
 */
#include "engine/input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
constexpr const char* kKeyNames[] = {"W", "A", "S", "D", "H", "J", "K", "L", "Escape", "Space", "Up", "Down", "Left", "Right"};
// Checks the count only; the names must also follow the order of Key, since both lookups cast
// between index and key.
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));
}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    for (size_t i = 0; i < std::size(kKeyNames); ++i) {
        std::string n = kKeyNames[i];
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return static_cast<Key>(i);
    }
    return std::nullopt;
}

const char* KeyName(Key key) { return kKeyNames[static_cast<size_t>(key)]; }

void Input::Press(Key key) {
    // A repeated press of a held key is not a new down.
    if (!held_[Index(key)]) down_[Index(key)] = true;
    held_[Index(key)] = true;
    releaseAtEnd_[Index(key)] = false;
}

// The down flag stays, so a press and release within one frame is still seen.
void Input::Release(Key key) {
    held_[Index(key)] = false;
    releaseAtEnd_[Index(key)] = false;
}

void Input::Tap(Key key) {
    Press(key);
    // Set even if the key was already held, unlike in Press.
    down_[Index(key)] = true;
    releaseAtEnd_[Index(key)] = true;
}

void Input::ReleaseAll() {
    held_.fill(false);
    down_.fill(false);
    releaseAtEnd_.fill(false);
}

void Input::SetTouch(const Touch& touch) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == touch.fingerId; });
    Touch updated = touch;
    bool wentDown = touch.phase == TouchPhase::Began || it == touches_.end();
    // A finger that began at x 10 and moved to 50 keeps 10; an unknown finger starts where it is
    // first reported.
    updated.startPosition = wentDown ? touch.position : it->startPosition;
    if (it == touches_.end()) touches_.push_back(updated);
    else *it = updated;
}

void Input::EndFrame() {
    down_.fill(false);
    for (size_t i = 0; i < held_.size(); ++i)
        if (releaseAtEnd_[i]) held_[i] = releaseAtEnd_[i] = false;
    // Ended fingers leave; the others stay put until they move again.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

}  // namespace engine
