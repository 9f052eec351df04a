#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;

enum class ReflectionProbeMode { Baked = 0, Realtime = 1, Custom = 2 };
enum class ReflectionProbeRefreshMode { OnAwake = 0, EveryFrame = 1, ViaScripting = 2 };
enum class ReflectionProbeClearFlags { Skybox = 1, SolidColor = 2 };

// Captures the scene around its position into a cube map, on request. A render
// is done at once; its ticket reads as finished from the next frame on, as the
// original's time-sliced renders did at the earliest.
class ReflectionProbe final : public Behaviour {
  TALVIK_TYPE("UnityEngine.ReflectionProbe")
  TALVIK_REGISTERED(ReflectionProbe)
 public:
  ReflectionProbeMode mode = ReflectionProbeMode::Realtime;
  ReflectionProbeRefreshMode refreshMode = ReflectionProbeRefreshMode::ViaScripting;
  int resolution = 128;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  int cullingMask = -1;
  ReflectionProbeClearFlags clearFlags = ReflectionProbeClearFlags::Skybox;
  Color backgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0);
  float intensity = 1.0f;
  int importance = 1;
  Vector3 size = Vector3(10, 10, 10);
  Vector3 center = Vector3::zero();
  bool boxProjection = false;

  // Renders the six faces into the probe's cube (made at `resolution` on first use) and
  // returns the render's ticket.
  int RenderProbe();
  bool IsFinishedRendering(int renderId) const;
  const std::shared_ptr<RenderTexture>& texture() const { return _texture; }

 private:
  std::shared_ptr<RenderTexture> _texture;
  int _lastTicket = 0;
  int _lastFrame = -1;
};

}  // namespace engine
