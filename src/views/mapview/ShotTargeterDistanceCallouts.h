#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "src/views/mapview/MapDistanceCallout.h"
#include "src/views/mapview/ShotTargeterMapOverlay.h"
#include "src/views/targeting/ShotTargeterModel.h"

namespace Talvik::Features::MapView {

// The two distance boxes beside the aim icons on the map: player to target next to the target,
// target to pin next to the pin, each on the side facing the middle of the map; the pin's box
// slides off the target's when they would overlap, and fades out when it cannot get clear.
class ShotTargeterDistanceCallouts : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.ShotTargeterDistanceCallouts")
 public:
  // Scene data.
  engine::Ref<MapDistanceCallout> _targetDistanceCallout;
  engine::Ref<MapDistanceCallout> _holeDistanceCallout;
  engine::Ref<ShotTargeterMapOverlay> _targeterOverlay;
  float _overlapThreshold = 35;
  float _lerpSpeed = 10;
  float _targetOffsetMagnitude = 25;
  float _holeOffsetMagnitude = 20;

  void SetDistances(float targetDistance, float targetElevation, float holeDistance, float holeElevation);
  void UpdateMode();
  void UpdateDistances();
  engine::Vector2 GetPositionKeptInView(engine::RectTransform* distanceCallout, engine::Vector2 desiredPivot,
                                        engine::Vector2 idealPosition) const;

  static bool WouldRectsOverlap(const engine::RectTransform& rt1, const engine::RectTransform& rt2, engine::Vector2 p1,
                                engine::Vector2 p2, engine::Vector2& overlap);
  engine::Vector2 GetOverlapMoveVector(engine::Vector2 p1, engine::Vector2 p2, bool horizontal,
                                       const engine::RectTransform& rt1, const engine::RectTransform& rt2,
                                       engine::Vector2 overlap);
  static engine::Vector2 IdealPivot(engine::Vector2 iconPosition, bool horizontal);
  float HoleCalloutAlpha() const { return _previousAlpha; }
  void PlaceCallouts();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { PlaceCallouts(); }

 private:
  engine::Ref<engine::RectTransform> _targetRect, _holeRect, _targetIcon, _holeIcon, _rect;
  engine::Ref<Targeting::ShotTargeterModel> _model;
  bool _mapIsHorizontal = false;
  float _previousMoveDirection = 0;
  float _holeDistanceCalloutDesiredAlpha = 1;
  float _previousAlpha = 0;
  bool _instantUpdateThisFrame = false;
  int _forceLayoutCount = 2;
  engine::EventToken _valuesToken, _displayToken;
};

}  // namespace Talvik::Features::MapView
