#pragma once
// A timed sequence: a coroutine of a component that waits a number of seconds
// or one frame between its steps. The scene's scheduler resumes it; see
// Component::StartCoroutine.

#include <exception>
#include <utility>

#include "engine/coro.h"

namespace engine {

class Routine {
public:
    struct promise_type {
        // How long the routine asked to sleep at its last suspension.
        float waitSeconds = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // Runs the next step; returns the wait it asked for.
    float Resume() {
        handle_.promise().waitSeconds = 0;
        handle_.resume();
        return handle_.promise().waitSeconds;
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_;
};

// co_await Wait(seconds): sleep at least that long; the routine resumes in the
// first frame whose time reaches the wake time, never in the frame it slept.
struct Wait {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume in the next frame.
inline Wait NextFrame() { return Wait{0}; }

}  // namespace engine
