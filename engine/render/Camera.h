#pragma once

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

// A camera of the scene. Rendering itself is the render device's; this is the scene-side state.
class Camera : public Behaviour {
  TALVIK_TYPE("UnityEngine.Camera")
  TALVIK_REGISTERED(Camera)
 public:
  // The first enabled camera tagged "MainCamera", or none.
  static Camera* main();

  bool orthographic = false;
  float orthographicSize = 5;
  float fieldOfView = 60;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  int targetDisplay = 0;
  int cullingMask = -1;
  Color backgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0);
  Rect rect = Rect(0, 0, 1, 1);  // viewport, normalised
};

}  // namespace engine
