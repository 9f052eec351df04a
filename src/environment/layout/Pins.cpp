/*
 * Places a pin at the last point of each usable dogleg line and serves the pins by index, with one
 * index marked as active. Initialize has to run first: until then the count is zero, ActivePin
 * gives null and SetActivePinIndex refuses every index.
 */
#include "src/environment/layout/Pins.h"

#include "engine/core/GameObject.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/shared/util/TLog.h"

namespace Talvik::Features::HoleMap {

void Pins::Initialize(const DoglegLines& doglegLines) {
  // Without lines the present pins stay as they are.
  if (doglegLines.Count() == 0) return;
  std::vector<engine::Ref<engine::Transform>> pins;
  for (int i = 0; i < doglegLines.Count(); ++i) {
    DoglegLine* line = doglegLines.Item(i);
    if (!line || !line->LastPoint()) continue;
    engine::GameObject* pin = engine::Instantiate(_pinPrefab, transform());
    if (!pin) continue;
    pin->transform()->SetPosition(line->LastPoint()->position());
    engine::Vector3 forward = line->ApproachVector(true);
    // A zero vector has no direction to look along, so the pin then keeps the rotation it was
    // created with.
    if (forward != engine::Vector3::zero()) pin->transform()->SetRotation(engine::Quaternion::LookRotation(forward));
    pins.emplace_back(pin->transform());
  }
  _pins = std::move(pins);
}

engine::Transform* Pins::Item(int index) const {
  if (index < 0 || index >= Count()) {
    Shared::TLog::LogError("Invalid pin index.");
    return nullptr;
  }
  return (*_pins)[static_cast<std::size_t>(index)].get();
}

engine::Transform* Pins::ActivePin() const {
  // Silent, unlike Item: the index starts at 0, which is out of range while there are no pins.
  if (_activePinIndex < 0 || _activePinIndex >= Count()) return nullptr;
  return (*_pins)[static_cast<std::size_t>(_activePinIndex)].get();
}

void Pins::SetActivePinIndex(int index) {
  if (index < 0 || index >= Count()) {
    Shared::TLog::LogError("Setting invalid pin index.");
    return;
  }
  _activePinIndex = index;
}

// refDistance is compared with the squared distance, so a radius of 5 is passed as 25. A pin
// exactly at that distance does not count, and the first match in order is returned, not the
// nearest.
bool Pins::PinWithinDistSqr(const engine::Vector3& refPoint, float refDistance,
                            engine::Transform*& firstPinWithin) const {
  for (engine::Transform* pin : Enumerate()) {
    engine::Vector3 d = pin->position() - refPoint;
    if (d.x * d.x + d.y * d.y + d.z * d.z < refDistance) {
      firstPinWithin = pin;
      return true;
    }
  }
  firstPinWithin = nullptr;
  return false;
}

std::vector<engine::Transform*> Pins::Enumerate() const {
  std::vector<engine::Transform*> out;
  if (!_pins) return out;
  for (const auto& pin : *_pins)
    if (pin) out.push_back(pin.get());
  return out;
}

}  // namespace Talvik::Features::HoleMap
