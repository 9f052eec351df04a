#pragma once

#include "engine/core/Component.h"

namespace Talvik::Developer {

// A free-flying camera for looking round a scene with a keyboard and mouse: W/S forward and
// back, A/D left and right, E/Q up and down (left Shift moves faster), the mouse turns it.
// The turn is yaw about world up then pitch about the camera's right (Euler(pitch, yaw, 0));
// yaw and pitch start from the object's rotation, so switching it on does not snap the view.
class DEBUGCamera : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.DEBUGCamera")
 public:
  static constexpr float MinDirectionLength = 1e-5f;
  static constexpr float PitchLimit = 89;

  // Scene data.
  float moveSpeed = 10;  // m/s
  float fastMultiplier = 2;
  float lookSpeed = 2;
  bool enableMouseLook = true;
  float yaw = 0;    // degrees
  float pitch = 0;  // degrees

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Talvik::Developer
