/*
 * Runs the per-frame update of touches, mouse and keyboard together, and clears all three along
 * with the device list.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/InputDevices.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/Touches.h"

namespace engine {

void InputSystem::BeginFrame() {
  Touches::BeginFrame();
  Mouse::BeginFrame();
  Keyboard::BeginFrame();
}

void InputSystem::Clear() {
  Touches::Clear();
  Mouse::Clear();
  Keyboard::Clear();
  InputDevices::Reset();
}

}  // namespace engine
