#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/shared/util/IPooledObject.h"

namespace Talvik::GameModes::Training {

// One shot's marker on the map: an outline ring in the club colour at the rest position, and
// when selected the filled disc, the club label and (once grown) the distance banner. A tap
// selects or deselects the shot. It follows the record changes of the shot it shows through a
// subscription bound to itself, dropped when it shows another shot or goes back to its pool.
class ShotMarker : public engine::Behaviour, public Shared::IPooledObject {
  TALVIK_TYPE("Talvik.GameModes.TrainingMode.ShotMarker")
 public:
  // Shared by every marker.
  static inline float AnimationSpeed = 8;
  static inline float DefaultScale = 1.25f;
  static inline float AnimationScaleMultiplier = 1.44f;
  static inline float AnimationBackgroundScaleCollapsed = 0;
  static inline float AnimationBackgroundScaleExpanded = 0.28f;

  // Scene data.
  engine::Ref<engine::Image> _fill;
  engine::Ref<engine::Image> _outline;
  engine::Ref<engine::Image> _distanceBannerBackground;
  engine::Ref<engine::Text> _distanceLabel;
  engine::Ref<engine::Text> _clubLabel;

  engine::RectTransform* RectTransform() const { return _rectTransform.get(); }
  const TrainingModeShotRef& Shot() const { return _shot; }
  bool IsSelected() const { return _isSelected; }
  float SelectT() const { return _selectT; }

  void Initialize(TrainingModeShotRef shot);
  void UpdateClubType(int clubTypeId);
  void SetClubNameAndColor(const std::string& name, engine::Color color);
  void SetHighlight(bool status);
  void SetSelected(bool selected);
  // The shot's total distance in the user's unit; a shot without results shows 0.
  void SetDistanceText();
  void SetDistanceLabel(const std::string& text);
  void SkipAnimation();
  // Bound to the marker's button.
  void HandleShotInstancePressed();

  // The distance text of `meters` in the user's distance unit.
  static std::string DistanceText(float meters);

  void OnPooledObjectCreated(Shared::PrefabPool*) override {}
  void OnTakeFromPool(Shared::PrefabPool* pool) override;
  void OnReturnToPool(Shared::PrefabPool* pool) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Unfollow();

  engine::Ref<engine::RectTransform> _rectTransform;
  TrainingModeShotRef _shot;
  engine::EventToken _shotToken;
  float _selectT = 0;
  bool _isSelected = false;
};

}  // namespace Talvik::GameModes::Training
