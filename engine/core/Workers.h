#pragma once

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// A pool of worker threads (as many as hardware threads, at least one), started on first use,
// for work that holds no engine object: decoding archive entries in parallel during a load,
// building vertex data from bytes. Engine objects (game objects, components, scenes) are
// created, changed and destroyed on the main thread only; debug builds assert it. Work whose
// result must touch them comes back through Post, drained on the main thread in the frame's
// HostMessages phase, after the host messages. A Ref may travel through a worker (copying it is
// safe) but is read only on the main thread.
class Workers {
 public:
  static std::size_t Count();

  // Runs work on a worker; the future carries its result or its exception.
  template <class F>
  static auto Submit(F&& work) -> std::future<std::invoke_result_t<std::decay_t<F>>> {
    using R = std::invoke_result_t<std::decay_t<F>>;
    auto task = std::make_shared<std::packaged_task<R()>>(std::forward<F>(work));
    std::future<R> result = task->get_future();
    Enqueue([task] { (*task)(); });
    return result;
  }

  // From any thread: runs on the main thread at the next drain, in posting order.
  static void Post(std::function<void()> work);
  // Main thread: runs what was posted so far (work posted meanwhile waits for the next drain);
  // an escaping exception is logged and the drain goes on. Returns how many ran.
  static std::size_t DrainMainThread();
  static std::size_t PendingMainThread();

  // Finishes the queued work and stops the threads; the next Submit starts them again.
  // Work posted to the main thread is dropped.
  static void Shutdown();

 private:
  static void Enqueue(std::function<void()> work);
};

namespace detail {
// The main thread is the one that started the runtime (or first made an engine object).
void ClaimMainThread();
bool IsMainThread();
}  // namespace detail

}  // namespace engine

#ifdef NDEBUG
#define TALVIK_ASSERT_MAIN_THREAD() ((void)0)
#else
#include <cassert>
#define TALVIK_ASSERT_MAIN_THREAD() \
  assert(::engine::detail::IsMainThread() && "engine objects live on the main thread only")
#endif
