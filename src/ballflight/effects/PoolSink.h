#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::Effects {

// Moves its object straight down over a time, then reports.
class PoolSink final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.PoolSink")
 public:
  float sinkDuration = 2.0f;
  float sinkDistance = 0.3f;
  float spawnTime = 0.0f;
  std::function<void(PoolSink*)> OnFinished;
  engine::Vector3 startPos, targetPos;
  float t = 0.0f;

  bool IsSinking() const { return _isSinking; }
  void Configure(float duration, float distance) {
    sinkDuration = duration;
    sinkDistance = distance;
  }
  void StartSink();
  void StartSinkAfter(float delay);
  // Stops a running or pending sink without finishing it (a reused clump must stay put).
  void CancelSink();

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  engine::Routine SinkAfter(float delay);
  engine::Coroutine _pending;
  bool _isSinking = false;
};

}  // namespace Talvik::Features::Effects
