/*
 * Collects frame timings in a coroutine between StartRecording and StopRecording. _isRecording
 * links them: Record raises it, and StopRecording clears it to end the loop. Samples come from the
 * injected source if one is set, otherwise from the engine's manager. Dropping the slowest tenth
 * works on the finished list.
 */
#include "src/shared/util/FrameTimingCapture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Time.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Shared {
namespace {

FrameTimingCapture::TimingSource& Source() {
  // One source serves all instances, since the static lives in the function.
  static FrameTimingCapture::TimingSource source;
  return source;
}

std::optional<FrameTiming> LatestTiming() {
  if (Source()) return Source()();
  // The manager closes one sample per capture, so it is asked every frame, not once.
  engine::FrameTimingManager::CaptureFrameTimings();
  FrameTiming latest[1];
  if (engine::FrameTimingManager::GetLatestTimings(latest) == 0) return std::nullopt;
  return latest[0];
}

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

}  // namespace

void FrameTimingCapture::SetTimingSource(TimingSource source) { Source() = std::move(source); }

void FrameTimingCapture::StartRecording() {
  if (_isRecording) {
    TLog::LogError("Recording is already running");
    return;
  }
  StartCoroutine(Record());
}

engine::Routine FrameTimingCapture::Record() {
  _isRecording = true;
  _recordedTimings.clear();
  co_await engine::WaitForSeconds(0.5f);
  _recordingStartTime = Now();
  // Requests a capture before the first frame ends, as LatestTiming asks only at the end of a
  // frame. An injected source needs none.
  if (!Source()) engine::FrameTimingManager::CaptureFrameTimings();
  while (_isRecording) {
    co_await engine::WaitForEndOfFrame();
    // Recording may have stopped during the wait; without this test a sample could be added to the
    // list StopRecording has already handed out.
    if (!_isRecording) break;
    std::optional<FrameTiming> latest = LatestTiming();
    if (latest && latest->cpuFrameTime > 0) _recordedTimings.push_back(*latest);
  }
}

const std::vector<FrameTiming>* FrameTimingCapture::StopRecording(bool removeWorst10Percent) {
  if (!_isRecording) {
    TLog::LogWarning("Recording is not running. This might happen enabling AP during the hole intro.");
    return nullptr;
  }
  _isRecording = false;
  _recordingStopTime = Now();
  // Must follow the clearing of _isRecording, because the removal refuses to run while recording.
  if (removeWorst10Percent) RemoveWorst10Percent();
  return &_recordedTimings;
}

float FrameTimingCapture::GetRecordingDuration() const {
  return (_isRecording ? Now() : _recordingStopTime) - _recordingStartTime;
}

void FrameTimingCapture::RemoveWorst10Percent() {
  if (_isRecording) {
    TLog::LogInfo("Cannot remove recorded timings while recording is in progress.");
    return;
  }
  if (_recordedTimings.empty()) {
    TLog::LogInfo("No recorded timings to remove.");
    return;
  }
  const int count = static_cast<int>(_recordedTimings.size());
  // Rounds down: 25 samples give 2, and 9 give 0.
  const int k = static_cast<int>(std::floor(static_cast<float>(count) * 0.1f));
  if (k == 0) {
    TLog::LogInfo("Recorded timings contain fewer than 10 samples; nothing removed.");
    return;
  }
  std::vector<std::pair<double, int>> byTime;
  for (int i = 0; i < count; ++i) byTime.emplace_back(_recordedTimings[static_cast<std::size_t>(i)].cpuFrameTime, i);
  // Slowest first; among equal times the earlier sample stays ahead and is removed first.
  std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<int> worst;
  for (int i = 0; i < k; ++i) worst.push_back(byTime[static_cast<std::size_t>(i)].second);
  // Erasing from the highest index down keeps the remaining indices valid. With 2 and 7, erasing 2
  // first would make 7 point at the former 8.
  std::sort(worst.begin(), worst.end(), std::greater<int>());
  for (int index : worst) _recordedTimings.erase(_recordedTimings.begin() + index);
  char share[32];
  std::snprintf(share, sizeof share, "%.1f", static_cast<float>(k) * 100.0f / static_cast<float>(count));
  TLog::LogInfo("Removed " + std::to_string(k) + " worst frame timing(s) (" + share + "% of samples).");
}

}  // namespace Talvik::Shared
