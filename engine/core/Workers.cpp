/*
 * Runs queued functions on worker threads and holds others back for the main thread. Work enters
 * the pool's queue under one mutex, wakes a worker and runs there; posted work waits in a second
 * queue, with its own mutex, until the main thread drains it. Both queues live in one static pool,
 * whose threads start with the first queued work.
 */
#include "engine/core/Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

struct Pool {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> queue;
  std::vector<std::thread> threads;
  bool stopping = false;

  std::mutex mainMutex;
  std::deque<std::function<void()>> mainQueue;

  ~Pool() { Stop(); }

  void StartIfNeeded() {
    // Called with the mutex held.
    if (!threads.empty()) return;
    // Cleared so that workers started after a Stop wait for work instead of leaving as soon as the
    // queue is empty.
    stopping = false;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    std::size_t n = std::max(1u, std::thread::hardware_concurrency());
    threads.reserve(n);
    for (std::size_t i = 0; i < n; ++i) threads.emplace_back([this] { Run(); });
  }

  void Run() {
    while (true) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and nothing left to finish
        work = std::move(queue.front());
        queue.pop_front();
      }
      work();  // a packaged task keeps its exception for the future
    }
  }

  void Stop() {
    std::vector<std::thread> joining;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      // Swapping the threads out lets join run without the mutex, which the workers need to finish
      // the queue, and leaves the vector empty so the next StartIfNeeded starts new ones.
      joining.swap(threads);
    }
    wake.notify_all();
    for (auto& t : joining)
      if (t.joinable()) t.join();
  }
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

std::atomic<std::thread::id> g_mainThread{};

}  // namespace

std::size_t Workers::Count() { return std::max(1u, std::thread::hardware_concurrency()); }

void Workers::Enqueue(std::function<void()> work) {
  Pool& pool = ThePool();
  {
    std::lock_guard lock(pool.mutex);
    pool.StartIfNeeded();
    pool.queue.push_back(std::move(work));
  }
  pool.wake.notify_one();
}

void Workers::Post(std::function<void()> work) {
  if (!work) return;
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mainMutex);
  pool.mainQueue.push_back(std::move(work));
}

std::size_t Workers::DrainMainThread() {
  TALVIK_ASSERT_MAIN_THREAD();
  Pool& pool = ThePool();
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(pool.mainMutex);
    batch.swap(pool.mainQueue);
  }
  // Runs without the lock, so work can itself call Post without a deadlock.
  for (auto& work : batch) detail::Lifecycle::Guard(work);
  return batch.size();
}

std::size_t Workers::PendingMainThread() {
  Pool& pool = ThePool();
  std::lock_guard lock(pool.mainMutex);
  return pool.mainQueue.size();
}

void Workers::Shutdown() {
  Pool& pool = ThePool();
  // Stopping comes first: queued work that finishes here may still post, and the clear below drops
  // that too.
  pool.Stop();
  std::lock_guard lock(pool.mainMutex);
  pool.mainQueue.clear();
}

void detail::ClaimMainThread() { g_mainThread.store(std::this_thread::get_id()); }

bool detail::IsMainThread() {
  std::thread::id none{};
  std::thread::id self = std::this_thread::get_id();
  // The first thread to ask becomes the main thread if nothing claimed it yet.
  if (g_mainThread.compare_exchange_strong(none, self)) return true;
  return g_mainThread.load() == self;
}

}  // namespace engine
