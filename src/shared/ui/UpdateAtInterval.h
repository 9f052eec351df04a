#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Talvik::Shared {

// Throttles a recomputation: at most one event per interval of real time, and only after a
// change was marked. The owner calls Update once per frame.
class UpdateAtInterval {
 public:
  explicit UpdateAtInterval(float interval = 0.1f) : _uiUpdateInterval(interval) {}

  engine::Event<> OnUpdateAtInterval;

  void SetValueChanged() { _valueChanged = true; }
  void ToggleUpdating(bool shouldUpdate) { _shouldUpdate = shouldUpdate; }
  void Update();

 private:
  float _uiUpdateInterval;
  float _lastUpdated = 0;
  bool _valueChanged = false;
  bool _shouldUpdate = false;
};

// Runs one callback once the time fed through Tick reaches the delay.
class UpdateAfterDelay {
 public:
  using DelayedAction = std::function<void()>;

  explicit UpdateAfterDelay(float delay) : _delay(delay) {}
  UpdateAfterDelay(float delay, DelayedAction action) : _delay(delay) { SetAction(std::move(action)); }

  // Re-arming restarts the delay; an absent action is refused with a warning.
  void SetAction(DelayedAction action);
  void Cancel();
  void Tick(float deltaTime);
  bool IsActionPending() const { return _isDelayActive; }

 private:
  DelayedAction _action;
  float _delay;
  float _timer = 0;
  bool _isDelayActive = false;
};

}  // namespace Talvik::Shared
