#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/FrameTimingManager.h"

namespace Talvik::Shared {

using FrameTiming = engine::FrameTiming;

// Records the frame timings of a stretch of play, optionally without the worst tenth.
class FrameTimingCapture : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.FrameTimingCapture")
 public:
  // The latest frame timing; by default the engine's frame-timing manager, captured every frame.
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
