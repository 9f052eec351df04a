#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Talvik::Shared {

// One frame's timing sample as the platform gives it; only the CPU frame time is read here.
struct FrameTiming {
  double cpuFrameTime = 0;  // milliseconds
  double cpuMainThreadFrameTime = 0;
  double cpuMainThreadPresentWaitTime = 0;
  double cpuRenderThreadFrameTime = 0;
  double gpuFrameTime = 0;
  std::uint64_t frameStartTimestamp = 0;
  std::uint64_t firstSubmitTimestamp = 0;
  std::uint64_t cpuTimePresentCalled = 0;
  std::uint64_t cpuTimeFrameComplete = 0;
  float heightScale = 1;
  float widthScale = 1;
  std::uint32_t syncInterval = 0;
};

// Records the frame timings of a stretch of play, optionally without the worst tenth.
class FrameTimingCapture : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.FrameTimingCapture")
 public:
  // The platform's latest frame timing; by default the last frame's real duration.
  using TimingSource = std::function<std::optional<FrameTiming>()>;
  static void SetTimingSource(TimingSource source);

  bool IsRecording() const { return _isRecording; }
  void StartRecording();
  // The recorded list (kept until the next start), or none when not recording.
  const std::vector<FrameTiming>* StopRecording(bool removeWorst10Percent);
  float GetRecordingDuration() const;
  void RemoveWorst10Percent();

 private:
  engine::Routine Record();
  std::vector<FrameTiming> _recordedTimings;
  bool _isRecording = false;
  float _recordingStartTime = 0;
  float _recordingStopTime = 0;
};

}  // namespace Talvik::Shared
