#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace Talvik::Features::Scoring {

// Renders the shadow of a flag near the camera for the terrain shaders: a shadow-only flag
// stands at the nearest pin within 100 m, turned like the pin and the wind, seen from the sun
// by its own camera into a texture, with the shadow's direction and length as shader globals.
class FlagShadowController final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.FlagShadowController")
 public:
  static constexpr float LiveRenderDistanceSquared = 10000.0f;
  static constexpr float CameraDeltaRefreshDistance = 5.0f;  // squared metres
  static constexpr float MaxShadowLength = 30.0f;

  // Scene data.
  engine::Camera* _shadowCamera = nullptr;
  engine::Transform* _cameraPivot = nullptr;
  engine::Transform* _flag = nullptr;  // drawn only by the shadow camera
  std::shared_ptr<engine::RenderTexture> _flagShadowRT;

  bool LiveRender() const { return _liveRender; }
  engine::Transform* MostRecentPin() const { return _mostRecentPin.get(); }

  // The shadow's ground direction (x, z) and length from the sun's forward and the pivot's height.
  struct ShadowVector {
    engine::Vector2 direction;
    float length = 0.0f;
  };
  static ShadowVector ShadowVectorFor(const engine::Vector3& sunForward, const engine::Vector3& pivotLocalPosition);

  // A controller with its pivot, shadow camera, shadow-only flag and texture under `parent`.
  static FlagShadowController* Build(engine::Transform* parent = nullptr);
  static constexpr int ShadowFlagLayer = 31;  // seen by the shadow camera alone
  static constexpr float PivotHeight = 2.2f;   // the flag's top

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void UpdateShadowVariables();
  void SetShadowFlagDrawn(bool drawn);

  engine::Ref<engine::Transform> _sun;
  engine::Ref<engine::Transform> _mainCamera;
  bool _liveRender = false;
  engine::Vector3 _previousCameraPosition = engine::Vector3::zero();
  engine::Ref<engine::Transform> _mostRecentPin;
  engine::EventToken _preRender, _postRender;
};

}  // namespace Talvik::Features::Scoring
