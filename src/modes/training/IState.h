#pragma once

namespace Talvik::GameModes::Framework {

// One phase of a practice; the state machine enters it, updates it each frame and exits it.
class IState {
 public:
  virtual ~IState() = default;
  virtual void OnStateEnter() = 0;
  virtual void OnUpdate() = 0;
  virtual void OnStateExit() = 0;
};

}  // namespace Talvik::GameModes::Framework
