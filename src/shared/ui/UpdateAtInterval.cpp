#include "src/shared/ui/UpdateAtInterval.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Talvik::Shared {

void UpdateAtInterval::Update() {
  float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (!_shouldUpdate || !_valueChanged || now - _lastUpdated < _uiUpdateInterval) return;
  if (OnUpdateAtInterval.HasListeners()) OnUpdateAtInterval.Raise();
  _lastUpdated = now;
  // Cleared after the handlers: a change they mark is dropped.
  _valueChanged = false;
}

void UpdateAfterDelay::SetAction(DelayedAction action) {
  if (!action) {
    engine::Log::Warning("DelayedAction is null.");
    return;
  }
  _timer = 0;
  _action = std::move(action);
  _isDelayActive = true;
}

void UpdateAfterDelay::Cancel() {
  _isDelayActive = false;
  _action = nullptr;
  _timer = 0;
}

void UpdateAfterDelay::Tick(float deltaTime) {
  if (!_isDelayActive) return;
  _timer += deltaTime;
  if (_timer < _delay) return;
  // Held by copy: the callback may re-arm, which the disarm below then drops.
  DelayedAction action = _action;
  if (action) action();
  Cancel();
}

}  // namespace Talvik::Shared
