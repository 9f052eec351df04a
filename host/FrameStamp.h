#pragma once

#include <atomic>

namespace golfhost {

// The frame a line of output belongs to, for --frame-stamps: the count of talvik_frame calls
// begun so far (0 during start-up; between frames, the frame just run). The component may log
// from worker threads, so it is read atomically.
class FrameStamp {
 public:
  void BeginFrame() { _frame.fetch_add(1, std::memory_order_relaxed); }
  long long Current() const { return _frame.load(std::memory_order_relaxed); }

 private:
  std::atomic<long long> _frame{0};
};

}  // namespace golfhost
