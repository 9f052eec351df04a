#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Talvik::Features::Scoring {

// The floating icon that marks a flag from afar: it grows and rises with the distance to the
// camera, fades out near the flag and back in farther away, and always faces the camera.
class FlagDirectionMarker final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Scoring.FlagDirectionMarker")
 public:
  static constexpr int IconRenderQueue = 4000;  // after the scene
  static constexpr float IconScaleFactor = 1.5f;

  // Scene data. The vectors hold (far, near) pairs: distances in metres, then the icon's scale
  // and height at those distances.
  engine::SpriteRenderer* _flagIcon = nullptr;
  engine::Transform* _flag = nullptr;
  float _fadeOutWithinDistance = 50.0f;
  float _fadeTime = 1.0f;
  bool _instantFadeIn = false;
  engine::Vector2 _adjustmentStartEndDistances = engine::Vector2(500.0f, 50.0f);
  engine::Vector2 _startEndScales = engine::Vector2(7.0f, 1.0f);
  engine::Vector2 _startEndHeights = engine::Vector2(35.0f, 7.0f);

  // While a green is being picked the icon stays at full strength.
  void SetSelectingGreen(bool selectingGreen) { _selectingGreen = selectingGreen; }
  bool SelectingGreen() const { return _selectingGreen; }
  float IconAlpha() const { return _iconTargetAlpha; }

  // Turns an assembly's empty icon child into the marker of `flag`: the sprite renderer with the
  // flag pictogram and this component on that child.
  static FlagDirectionMarker* Dress(engine::GameObject& iconChild, engine::Transform* flag);
  // The flag pictogram, shared by the markers that hold it.
  static std::shared_ptr<engine::Sprite> FlagIconSprite();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // The main camera's transform, looked up while none is known.
  engine::Transform* MainCamera();
  float _iconTargetAlpha = 1.0f;
  bool _selectingGreen = false;
  engine::Ref<engine::Transform> _mainCamera;
};

}  // namespace Talvik::Features::Scoring
