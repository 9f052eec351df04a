#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Behaviour;
struct CoroutineState;

// What a suspended routine waits for. Checked by the frame loop after Update
// (end-of-frame waits after rendering).
struct RoutineWait {
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Frames, Until, Routine };
  Kind kind = Kind::None;
  double until = 0;      // Seconds / SecondsRealtime: the clock value to reach
  int frames = 0;        // Frames: how many frames
  int setFrame = 0;      // frame in which the wait began
  std::function<bool()> predicate;
  std::shared_ptr<CoroutineState> other;  // Routine: the routine waited for
};

// The return type of a routine body: `engine::Routine Fade() { co_await WaitForSeconds(1); }`.
// Routines run only through Behaviour::StartCoroutine; their first step runs inside that call.
// Take parameters by value: a routine outlives the statement that starts it.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineWait wait;
    std::exception_ptr exception;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : _handle(handle) {}
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  Handle Release() { return std::exchange(_handle, {}); }

 private:
  Handle _handle;
};

// A started routine. Empty (done) when it could not start.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<CoroutineState> state) : _state(std::move(state)) {}
  bool IsDone() const;
  explicit operator bool() const { return _state != nullptr; }
  const std::shared_ptr<CoroutineState>& State() const { return _state; }
  bool operator==(const Coroutine& other) const { return _state == other._state; }

 private:
  std::shared_ptr<CoroutineState> _state;
};

namespace detail {
template <class Self>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) { static_cast<Self*>(this)->Fill(handle.promise().wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes on the next frame.
struct NextFrame : detail::WaitAwaiter<NextFrame> {
  void Fill(RoutineWait& wait) const;
};

// Seconds of scaled game time; 0 or less still resumes on a later frame.
struct WaitForSeconds : detail::WaitAwaiter<WaitForSeconds> {
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  void Fill(RoutineWait& wait) const;
  float seconds;
};

// Seconds of real time (the injectable clock).
struct WaitForSecondsRealtime : detail::WaitAwaiter<WaitForSecondsRealtime> {
  explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
  void Fill(RoutineWait& wait) const;
  float seconds;
};

// Resumes after rendering, at the end of the current frame.
struct WaitForEndOfFrame : detail::WaitAwaiter<WaitForEndOfFrame> {
  void Fill(RoutineWait& wait) const;
};

// Resumes after the given number of frames (at least one).
struct WaitFrames : detail::WaitAwaiter<WaitFrames> {
  explicit WaitFrames(int frames) : frames(frames) {}
  void Fill(RoutineWait& wait) const;
  int frames;
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
  explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  void Fill(RoutineWait& wait) const;
  std::function<bool()> predicate;
};

struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
  explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  void Fill(RoutineWait& wait) const;
  std::function<bool()> predicate;
};

// `co_await StartCoroutine(Other())` waits until that routine has finished.
struct CoroutineAwaiter : detail::WaitAwaiter<CoroutineAwaiter> {
  explicit CoroutineAwaiter(Coroutine coroutine) : coroutine(std::move(coroutine)) {}
  bool await_ready() const noexcept { return coroutine.IsDone(); }
  void Fill(RoutineWait& wait) const;
  Coroutine coroutine;
};
inline CoroutineAwaiter operator co_await(Coroutine coroutine) { return CoroutineAwaiter(std::move(coroutine)); }

// The scheduler the frame loop drives.
class RoutineScheduler {
 public:
  static Coroutine Start(Behaviour* owner, Routine routine);
  static void Stop(const Coroutine& coroutine);
  static void StopAll(const Behaviour* owner);
  static void ResumeTimed();       // after Update
  static void ResumeEndOfFrame();  // after rendering
  static void Clear();             // drops every routine (runtime shutdown)
  static std::size_t ActiveCount();
  // Internal: drops a finished routine from its owner's own list.
  static void Forget(Behaviour& owner, const CoroutineState* state);
};

}  // namespace engine
