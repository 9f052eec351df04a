/*
 * Keeps the list of pointer devices in the order they were added and gives each a fresh id from a
 * counter. The list fills itself on first use, and the current device of a kind is the one added
 * last.
 */
#include "engine/input/InputDevices.h"

#include <algorithm>

namespace engine {
namespace {
struct DeviceState {
  std::vector<InputDevices::Device> devices;
  int nextId = 1;
  bool initialised = false;
};
// A property of the platform, not of the device list: it outlives Reset.
bool g_touchscreenPresent = true;
DeviceState& State() {
  static DeviceState state;
  // Reset clears this flag as well, so the starting devices are built here both on first use and
  // after a reset.
  if (!state.initialised) {
    state.initialised = true;
    if (g_touchscreenPresent) state.devices.push_back({state.nextId++, InputDevices::Kind::Touchscreen, "Touchscreen"});
    state.devices.push_back({state.nextId++, InputDevices::Kind::Mouse, "Mouse"});
  }
  return state;
}
int Current(InputDevices::Kind kind) {
  const auto& d = State().devices;
  // Searches from the back, so the newest device wins: with mice 2 and 5 the answer is 5, and once
  // 5 is removed it is 2 again. Ids start at 1, which leaves 0 free to mean none.
  auto it = std::find_if(d.rbegin(), d.rend(), [&](const auto& device) { return device.kind == kind; });
  return it == d.rend() ? 0 : it->id;
}
}  // namespace

int InputDevices::Add(Kind kind, std::string name) {
  auto& s = State();
  s.devices.push_back({s.nextId, kind, std::move(name)});
  return s.nextId++;
}

bool InputDevices::Remove(int id) {
  auto& d = State().devices;
  auto it = std::find_if(d.begin(), d.end(), [&](const Device& device) { return device.id == id; });
  if (it == d.end()) return false;
  d.erase(it);
  return true;
}

const std::vector<InputDevices::Device>& InputDevices::devices() { return State().devices; }
int InputDevices::currentTouchscreen() { return Current(Kind::Touchscreen); }
int InputDevices::currentMouse() { return Current(Kind::Mouse); }

void InputDevices::SetTouchscreenPresent(bool present) {
  // Set before State() is called, so a list built by this very call already follows the new value.
  g_touchscreenPresent = present;
  auto& d = State().devices;
  if (!present) {
    d.erase(std::remove_if(d.begin(), d.end(), [](const Device& device) { return device.kind == Kind::Touchscreen; }),
            d.end());
  } else if (currentTouchscreen() == 0) {
    Add(Kind::Touchscreen, "Touchscreen");
  }
}

bool InputDevices::touchscreenPresent() { return g_touchscreenPresent; }

void InputDevices::Reset() {
  auto& s = State();
  s.devices.clear();
  // The id counter is left running, so an id held from before cannot match a new device: devices 1
  // and 2 come back as 3 and 4.
  s.initialised = false;
  State();
}

}  // namespace engine
