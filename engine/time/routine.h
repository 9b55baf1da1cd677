#pragma once
// Timed routines are C++20 coroutines returning `Routine`. Inside one:
//   co_await waitSeconds(0.5);   // scaled game seconds; never shorter than one frame
//   co_await nextFrame();
// A routine is started by a behaviour (Behaviour::startRoutine), runs at once up to its first
// wait, and is resumed by the world after the frame ticks once its wait has ended. It ends
// when its body returns, when its behaviour is destroyed, and when its scene ends.

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/time/coroutine.h"

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    enum class Wake { Now, NextFrame, AtTime };

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    RoutineScheduler* scheduler = nullptr;
    Wake wake = Wake::Now;
    double wakeTimeSeconds = 0;
    std::uint64_t suspendedFrame = 0;
    std::exception_ptr error;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Gives up ownership of the coroutine (to the scheduler).
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// Awaitable: resume once `seconds` of scaled game time have passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

/// Awaitable: resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double seconds) {
  return WaitSeconds{seconds};
}
inline NextFrame nextFrame() {
  return NextFrame{};
}

}  // namespace engine
