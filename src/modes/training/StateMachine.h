#pragma once

#include <memory>

#include "src/modes/training/IState.h"

namespace Talvik::GameModes::Framework {

// Holds the current state of a practice; a state is owned from ChangeState until it is left.
class StateMachine {
 public:
  IState* State() const { return _currentState.get(); }

  // The current state exits, then `state` (none allowed) becomes current and enters.
  void ChangeState(std::unique_ptr<IState> state);
  // The current state exits; no state is current afterwards.
  void End() { ChangeState(nullptr); }
  void Update();

 private:
  std::unique_ptr<IState> _currentState;
};

}  // namespace Talvik::GameModes::Framework
