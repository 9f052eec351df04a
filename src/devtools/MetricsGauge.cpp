/*
 * Takes one measurement a frame and turns it into needle angles, or fills in a memory read-out on
 * enabling. Enabling also clears a ring of samples for the other metrics; each update stores one
 * value, then the immediate needle shows it and the smooth needle the mean of the ring. Frame
 * times are in seconds, and so must be their dial bounds. The frame counter works apart from this,
 * averaging over a stretch of real time.
 */
#include "src/devtools/MetricsGauge.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/MessageTable.h"
#include "engine/core/Time.h"
#include "engine/host/SystemInfo.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "src/shared/display/PerformanceTierUtil.h"

namespace Talvik::Developer {

float MetricsGauge::DialFraction(float value) const {
  const float span = _dialMax - _dialMin;
  // Equal bounds would divide by zero. With the default bounds 0.015 and 0.05, a value of 0.0325
  // gives 0.0175 / 0.035 = 0.5, a needle at 90 degrees.
  if (!(std::isfinite(value) && std::isfinite(span)) || span == 0) return 0.0f;
  const float t = (value - _dialMin) / span;
  return _clamp ? std::clamp(t, 0.0f, 1.0f) : t;
}

float MetricsGauge::MeanOfSamples() const {
  if (_filled == 0) return 0.0f;
  float sum = 0;
  // Reads just the slots written so far, which begin at 0, so the zeros of a fresh buffer do not
  // drag the mean down.
  for (int i = 0; i < _filled; ++i) sum += _samples[static_cast<std::size_t>(i)];
  return sum / static_cast<float>(_filled);
}

void MetricsGauge::OnEnable() {
  if (_gaugeMetric == GaugeMetric::SystemRAM) {
    if (_memoryText) _memoryText->SetText(std::to_string(engine::SystemInfo::systemMemorySize() / 1024));
    if (auto* image = GetComponent<engine::Image>()) {
      switch (Shared::PerformanceTierUtil::MemoryBudget()) {
        case Shared::MemoryBudget::Low: image->SetColor({1, 0.2f, 0.2f, 1}); break;
        case Shared::MemoryBudget::Medium: image->SetColor({1, 1, 0.2f, 1}); break;
        case Shared::MemoryBudget::High: image->SetColor({0.2f, 1, 0.2f, 1}); break;
      }
    }
    return;
  }
  // A negative count becomes an empty buffer, which Update skips, so the modulo there never sees a
  // size of zero.
  _samples.assign(static_cast<std::size_t>(std::max(0, _sampleCount)), 0.0f);
  _index = 0;
  _filled = 0;
}

void MetricsGauge::Update() {
  if (_gaugeMetric == GaugeMetric::SystemRAM || _samples.empty()) return;
  const float frame = engine::Time::unscaledDeltaTime();
  float value = 0;
  switch (_gaugeMetric) {
    case GaugeMetric::FPS:
      if (!(frame > 0)) return;  // a frame of no time has no rate
      value = 1.0f / frame;
      break;
    case GaugeMetric::GPUFrameTime: {
      const double ms = engine::Graphics::device().gpuFrameTimeMs();
      if (!(ms > 0)) return;  // nothing measured yet
      // 25 ms is stored as 0.025, on the same scale as the presented frame time.
      value = static_cast<float>(ms / 1000.0);
      break;
    }
    default:
      value = frame;
      break;
  }
  _samples[static_cast<std::size_t>(_index)] = value;
  _index = (_index + 1) % static_cast<int>(_samples.size());
  _filled = std::min(_filled + 1, static_cast<int>(_samples.size()));
  if (_smoothNeedle) _smoothNeedle->SetLocalEulerAngles({0, 0, NeedleAngle(MeanOfSamples())});
  if (_immediateNeedle) _immediateNeedle->SetLocalEulerAngles({0, 0, NeedleAngle(value)});
}

void FpsCounter::Update() {
  ++_frameCount;
  const double now = engine::Time::realtimeSinceStartup();
  const double elapsed = now - _lastUpdate;
  if (elapsed < _updateInterval || !(elapsed > 0)) return;
  // 30 frames in 0.5 s read as 60.0; the test above also prevents a division by zero when the
  // interval is set to 0.
  _fps = static_cast<float>(_frameCount / elapsed);
  _lastUpdate = now;
  _frameCount = 0;
  if (_fpsCounterText) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f\nfps", _fps);
    _fpsCounterText->SetText(text);
  }
}

void FPSGaugeHelper::ToggleGauge() {
  if (_gaugeParent) _gaugeParent->SetActive(!_gaugeParent->activeSelf());
}

const engine::MessageTable* FPSGaugeHelper::Messages() const {
  using T = FPSGaugeHelper;
  static const auto table = engine::MessageTable::Of<T>({{"ToggleGauge", &T::ToggleGauge}});
  return &table;
}

}  // namespace Talvik::Developer
