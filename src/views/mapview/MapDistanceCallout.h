#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Talvik::Features::MapView {

// One distance box on the map: distance and elevation with their units in the player's units
// (putts to one decimal, short putts in centimetres or inches) and an up or down elevation icon.
class MapDistanceCallout : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.MapView.MapDistanceCallout")
 public:
  // Scene data.
  engine::Ref<engine::Text> _distanceText;
  engine::Ref<engine::Text> _distanceUnitText;
  engine::Ref<engine::Text> _elevationText;
  engine::Ref<engine::Text> _elevationUnitText;
  engine::Ref<engine::Image> _elevationIconImage;
  std::shared_ptr<engine::Sprite> _elevationIconUp;
  std::shared_ptr<engine::Sprite> _elevationIconDown;
  engine::Ref<engine::GameObject> _elevationPanel;

  void SetCalloutData(float distance, float elevation);
  void SetAlpha(float alpha);
  void SetIsPutt(bool isPutt);
  void ToggleElevation(bool show);
  void UpdateDistanceUnit();
  void UpdateElevationUnit();
  static engine::Color GetAdjustedAlphaColor(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowElevationParts();

  bool _showElevation = true;
  bool _isPutt = false;
  float _distance = 0;
  float _elevation = 0;
  engine::EventToken _distanceUnit, _puttingUnit, _elevationUnit;
};

}  // namespace Talvik::Features::MapView
