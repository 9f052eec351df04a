#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Developer {

enum class GaugeMetric : std::int32_t { FPS = 0, GPUFrameTime = 1, PresentedFrameTime = 2, SystemRAM = 3 };

// A dial of frame rate, GPU or presented frame time (a needle for the frame, one for the mean
// of recent frames), or the device's memory in whole gigabytes.
class MetricsGauge : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.MetricsGauge")
 public:
  // Scene data.
  int _sampleCount = 60;
  float _dialMin = 0.015f;
  float _dialMax = 0.05f;
  bool _clamp = true;
  engine::Ref<engine::Transform> _smoothNeedle;
  engine::Ref<engine::Transform> _immediateNeedle;
  GaugeMetric _gaugeMetric = GaugeMetric::PresentedFrameTime;
  engine::Ref<engine::Text> _memoryText;

  // 0 at the dial's minimum, 1 at its maximum; 0 for equal bounds or a value that is no number.
  float DialFraction(float value) const;
  // The needle's rotation about z for a value, degrees.
  float NeedleAngle(float value) const { return 180.0f - 180.0f * DialFraction(value); }
  float MeanOfSamples() const;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<float> _samples;
  int _index = 0;
  int _filled = 0;
};

// A frame-rate read-out refreshed every `_updateInterval` seconds of real time.
class FpsCounter : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.FpsCounter")
 public:
  engine::Ref<engine::Text> _fpsCounterText;
  float _updateInterval = 0.5f;
  float Fps() const { return _fps; }

 protected:
  void Update() override;

 private:
  double _lastUpdate = 0;
  int _frameCount = 0;
  float _fps = 0;
};

// Shows or hides a set of gauges from a button ("send FPSGaugeHelper ToggleGauge").
class FPSGaugeHelper : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.FPSGaugeHelper")
 public:
  engine::Ref<engine::GameObject> _gaugeParent;  // scene data

  void ToggleGauge();
  const engine::MessageTable* Messages() const override;
};

}  // namespace Talvik::Developer
