#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/display/DisplayConfig.h"

namespace Talvik::Shared {
class CanvasDisplayConfigResponder;
}

// Scales one UI element and its layout groups' spacing and margins for the platform.
class ScaleUIForPlatform : public engine::Behaviour {
  TALVIK_TYPE("ScaleUIForPlatform")
 public:
  enum class PlatformType { Standard = 0, K73SingleDisplay = 1, K73DualDisplayPrimary = 2, Tablet = 3 };
  static float FactorFor(PlatformType type);

  // Scene data.
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _parentLayoutGroup;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _selfLayoutGroup;
  engine::Ref<Talvik::Shared::CanvasDisplayConfigResponder> _canvasDisplayConfigResponder;
  engine::Ref<engine::CanvasScaler> _canvasScaler;

  PlatformType DeterminePlatformType() const;
  void AdjustScaleForPlatform();
  PlatformType platformType() const { return _platformType; }
  void SetPlatformType(PlatformType type) { _platformType = type; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine SubscribeAtEndOfFrame();
  void Apply();

  float _originalParentLayoutSpacing = 0;
  engine::RectOffset _originalParentLayoutPadding;
  float _originalSelfLayoutSpacing = 0;
  engine::RectOffset _originalSelfLayoutPadding;
  engine::Vector2 _originalSizeDelta;
  PlatformType _platformType = PlatformType::Standard;
  engine::Vector3 _originalScale{1, 1, 1};
  engine::EventToken _token;
};

// Switches its object on or off once, from a scene flag.
class ActivateForPlatform : public engine::Behaviour {
  TALVIK_TYPE("ActivateForPlatform")
 public:
  bool _golfAppEnabled = false;

 protected:
  void Awake() override;
};

namespace Talvik::Shared {

// Pins an element to a corner of its parent, by reading direction and screen orientation.
class UpdateUIPivot : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.UpdateUIPivot")
 public:
  enum class Alignment { Top_Right = 0, Top_Left = 1, Bottom_Right = 2, Bottom_Left = 3 };
  struct PivotSetup {
    Alignment _alignment = Alignment::Top_Right;
    engine::Vector2 _anchoredPosition;
    // The corner point, and the anchored position.
    std::pair<engine::Vector2, engine::Vector2> GetValues() const;
  };

  // Scene data.
  PivotSetup _ltrPortrait, _ltrLandscape, _rtlPortrait, _rtlLandscape;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply();

  engine::Ref<engine::RectTransform> _rt;
  bool _rtl = false;
  std::optional<DisplayConfig> _config;
  engine::EventToken _rtlToken, _displayToken;
};

// Fades an element while it overlaps any of the listed ones (circles of half their height).
class GoTranslucentWhenOverlappingByRadius : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.GoTranslucentWhenOverlappingByRadius")
 public:
  // Scene data.
  float _transitionDistance = 10;
  float _minAlpha = 0.25f;
  float _maxAlpha = 1;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Ref<engine::RectTransform>> _rectTransformsToAvoid;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
  std::vector<engine::Vector3> _cachedPositions;
  float _cachedAlpha = -1;
};

}  // namespace Talvik::Shared
