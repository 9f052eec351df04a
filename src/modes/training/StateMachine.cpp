#include "src/modes/training/StateMachine.h"

#include <utility>

namespace Talvik::GameModes::Framework {

void StateMachine::ChangeState(std::unique_ptr<IState> state) {
  // The old state stays alive through its exit, which may look at the machine.
  if (_currentState) _currentState->OnStateExit();
  std::unique_ptr<IState> left = std::exchange(_currentState, std::move(state));
  if (_currentState) _currentState->OnStateEnter();
}

void StateMachine::Update() {
  if (_currentState) _currentState->OnUpdate();
}

}  // namespace Talvik::GameModes::Framework
