#pragma once

// The camera rig's brain: sits on the output camera and films the live virtual camera (see
// VirtualCamera.h), blending pose and lens when the live camera changes.
//
//     mainCamera->gameObject()->AddComponent<engine::CameraBrain>();   // once, on the output camera
//     engine::CameraBrain::CameraActivated().Add([](const engine::CameraActivation& a) { ... });
//
// Each frame, in the frame loop's CameraRig phase (after every LateUpdate, before PreRender),
// every enabled brain picks the live camera: the highest priority among the enabled virtual
// cameras on active objects, ties to the one enabled or raised last. A change blends from what
// was filmed to the new camera over `defaultBlend` (a cut when there was no live camera, or
// when the blend takes no time) and raises CameraActivated. Then every virtual camera takes one
// step and the output camera gets the live pose (or the blend) and its lens. Blends run on
// scaled frame time. With no virtual camera the output camera is left alone.

#include "engine/camrig/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Registry.h"

namespace engine {

class Camera;

struct BlendDefinition {
  enum class Style { Cut, EaseInOut, Linear };
  Style style = Style::EaseInOut;
  float time = 1.0f;  // seconds
  // The weight of the incoming camera at `elapsed` seconds into the blend.
  float Weight(float elapsed) const;
};

struct CameraActivation {
  VirtualCamera* incoming = nullptr;
  VirtualCamera* outgoing = nullptr;  // none when nothing was live
  bool isCut = false;
};

class CameraBrain final : public Behaviour {
  TALVIK_TYPE("engine.CameraBrain")
  TALVIK_REGISTERED(CameraBrain)
 public:
  BlendDefinition defaultBlend;

  VirtualCamera* ActiveVirtualCamera() const { return _live.get(); }
  bool IsBlending() const { return _blending; }
  // The incoming camera's share of the blend, 0..1; 1 when not blending.
  float ActiveBlendWeight() const;

  // Raised by every brain when its live camera changes.
  static Event<const CameraActivation&>& CameraActivated();

  // One rig step with this frame time (the CameraRig phase calls it with the scaled frame time).
  void ManualUpdate(float dt);

 protected:
  void Awake() override;

 private:
  static VirtualCamera* PickLive();
  void Apply(const CameraState& state);

  Ref<Camera> _camera;
  Ref<VirtualCamera> _live;
  CameraState _from;  // what was filmed when the blend began
  CameraState _output;
  float _blendElapsed = 0;
  bool _blending = false;
  bool _hasOutput = false;
};

}  // namespace engine
