#pragma once

#include <cstdint>
#include <span>

namespace engine {

// One frame's timing sample, in milliseconds (timestamps in microseconds of real time).
struct FrameTiming {
  double cpuFrameTime = 0;
  double cpuMainThreadFrameTime = 0;
  double cpuMainThreadPresentWaitTime = 0;
  double cpuRenderThreadFrameTime = 0;
  double gpuFrameTime = 0;
  std::uint64_t frameStartTimestamp = 0;
  std::uint64_t firstSubmitTimestamp = 0;
  float widthScale = 1;
  float heightScale = 1;
  std::uint32_t syncInterval = 0;
};

// Per-frame CPU and GPU times. CaptureFrameTimings, called once a frame, closes the
// sample of the frame before: its CPU time is the real time since the previous
// capture, its GPU time what the device measured for its last finished frame.
class FrameTimingManager {
 public:
  static void CaptureFrameTimings();
  // Copies up to out.size() of the latest samples, newest first; returns how many.
  static std::uint32_t GetLatestTimings(std::span<FrameTiming> out);
  static bool IsFeatureEnabled() { return true; }
  static void Reset();
};

}  // namespace engine
