#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/views/trails/ShotTrailBase.h"

namespace Talvik::Features::ShotTrails {

// The root of one trail copy: the shot it draws and its trail renderer. It follows its shot's
// record changes (a new club recolours the trail) through a subscription bound to itself, so a
// destroyed container is never reached by the shot.
class ShotTrailContainer : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.ShotTrails.ShotTrailContainer")
 public:
  using ShotRef = GameModes::Training::TrainingModeShotRef;

  std::string ShotKey;

  const ShotRef& Shot() const { return _shot; }
  // Moves the record-change subscription to the new shot (none: follows nothing).
  void SetShot(ShotRef shot);

  void SetColor(engine::Color color);
  void SetPercentage(float percentage);
  // Animated: every change takes a quarter second.
  void SetOpacity(float opacity);
  // Builds the trail from the points in reverse (rest point first); the points are not changed.
  void SetPoints(std::span<const engine::Vector3> points);

  ShotTrailBase* Trail() const { return _shotTrail.get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unfollow();
  void OnShotDataUpdated(const GameModes::Training::TrainingModeShot::DataUpdatedArgs& args);

  ShotRef _shot;
  engine::EventToken _shotToken;
  engine::Ref<ShotTrailBase> _shotTrail;
};

}  // namespace Talvik::Features::ShotTrails
