/*
 * Keeps the latest 16 frame timings in a ring buffer. Each capture closes the frame begun by the
 * one before, so the first capture after start or Reset only notes the time and stores no sample.
 */
#include "engine/render/FrameTimingManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

constexpr std::size_t Kept = 16;

struct TimingState {
  bool started = false;
  double lastCapture = 0;
  std::array<FrameTiming, Kept> samples{};
  std::size_t count = 0;
  std::size_t next = 0;
};

TimingState& State() {
  static TimingState state;
  return state;
}

}  // namespace

void FrameTimingManager::CaptureFrameTimings() {
  TimingState& s = State();
  double now = Time::realtimeSinceStartup();
  if (s.started) {
    FrameTiming t;
    t.cpuFrameTime = (now - s.lastCapture) * 1000.0;
    t.cpuMainThreadFrameTime = t.cpuFrameTime;
    t.gpuFrameTime = Graphics::device().gpuFrameTimeMs();
    // Seconds to microseconds, taken at the start of the closed frame: 1.5 becomes 1500000.
    t.frameStartTimestamp = static_cast<std::uint64_t>(s.lastCapture * 1e6);
    t.firstSubmitTimestamp = t.frameStartTimestamp;
    s.samples[s.next] = t;
    s.next = (s.next + 1) % Kept;
    s.count = std::min(s.count + 1, Kept);
  }
  s.started = true;
  s.lastCapture = now;
}

std::uint32_t FrameTimingManager::GetLatestTimings(std::span<FrameTiming> out) {
  TimingState& s = State();
  std::size_t n = std::min(out.size(), s.count);
  // next is the slot to be written, so the newest sample lies just before it. Adding Kept first
  // keeps the unsigned sum from wrapping: with next 0, i = 0 reads slot 15.
  for (std::size_t i = 0; i < n; ++i) out[i] = s.samples[(s.next + Kept - 1 - i) % Kept];
  return static_cast<std::uint32_t>(n);
}

void FrameTimingManager::Reset() { State() = TimingState{}; }

}  // namespace engine
