#pragma once
// Longer behaviours written as coroutines: a component starts one with StartSequence(...), and
// inside it waits with the three verbs below. The scene resumes waiting sequences once a frame,
// after Update; a wait never ends in the frame it began.
#include <functional>
#include <utility>

#include "Coroutine.h"

class Sequence {
  public:
    enum class WaitKind { None, Seconds, Until, Frame };
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;
        double waited = 0;
        long waitFrame = 0;  // the frame in which the wait began
        std::function<bool()> until;

        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
long CurrentFrame();

struct WaitAwaiter {
    Sequence::WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) {
        auto& p = h.promise();
        p.waitKind = kind;
        p.waitSeconds = seconds;
        p.waited = 0;
        p.waitFrame = CurrentFrame();
        p.until = std::move(until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds: resumes in the first frame whose frame times since the wait began add up to
// `seconds`; frozen while the time scale is 0.
inline detail::WaitAwaiter Wait(float seconds) {
    return {Sequence::WaitKind::Seconds, seconds, {}};
}
// Tested once a frame, from the frame after the wait began.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {Sequence::WaitKind::Until, 0, std::move(condition)};
}
inline detail::WaitAwaiter NextFrame() {
    return {Sequence::WaitKind::Frame, 0, {}};
}
