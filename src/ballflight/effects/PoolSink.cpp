/*
 * Lowers an object from startPos to targetPos, at once or after a delay, and calls OnFinished at
 * the end. Enabling clears that callback, so it has to be set afterwards.
 */
#include "src/ballflight/effects/PoolSink.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Talvik::Features::Effects {

void PoolSink::OnEnable() {
  _isSinking = false;
  OnFinished = nullptr;
  spawnTime = engine::Time::time();
  t = 0.0f;
}

void PoolSink::StartSink() {
  startPos = transform()->position();
  targetPos = startPos + engine::Vector3::down() * sinkDistance;
  t = 0.0f;
  _isSinking = true;
}

engine::Routine PoolSink::SinkAfter(float delay) {
  co_await engine::WaitForSeconds(delay);
  StartSink();
}

void PoolSink::StartSinkAfter(float delay) {
  // A new delay replaces the pending one, so two timers cannot both start a sink.
  StopCoroutine(_pending);
  _pending = StartCoroutine(SinkAfter(delay));
}

void PoolSink::CancelSink() {
  StopCoroutine(_pending);
  _isSinking = false;
  OnFinished = nullptr;
  t = 0.0f;
}

void PoolSink::Update() {
  if (!_isSinking) return;
  // The floor of 0.01 seconds prevents a division by zero.
  t += engine::Time::deltaTime() / std::max(sinkDuration, 0.01f);
  transform()->SetPosition(engine::Vector3::Lerp(startPos, targetPos, std::clamp(t, 0.0f, 1.0f)));
  if (t >= 1.0f) {
    _isSinking = false;
    if (OnFinished) {
      // Copied because the callback may clear OnFinished, as CancelSink does, while it is still
      // running.
      auto finished = OnFinished;
      finished(this);
    }
  }
}

}  // namespace Talvik::Features::Effects
