/*
 * Links one shot to the trail that draws it: a change in the shot's record can recolour the trail,
 * and calls for colour, reveal, opacity and points are passed on. The trail is looked up once in
 * Awake, so calls made earlier do not reach it.
 */
#include "src/views/trails/ShotTrailContainer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"

namespace Talvik::Features::ShotTrails {

void ShotTrailContainer::Awake() {
  _shotTrail = engine::Ref<ShotTrailBase>(GetComponentInChildren<ShotTrailBase>(true));
}

void ShotTrailContainer::OnDestroy() { Unfollow(); }

void ShotTrailContainer::Unfollow() {
  if (_shot) _shot->OnShotDataUpdated.Remove(_shotToken);
  _shotToken = {};
}

void ShotTrailContainer::SetShot(ShotRef shot) {
  // Must come before the shot is replaced, since the token belongs to the old shot.
  Unfollow();
  _shot = std::move(shot);
  if (_shot)
    _shotToken = _shot->OnShotDataUpdated.Add(this, [this](const auto& args) { OnShotDataUpdated(args); });
}

void ShotTrailContainer::OnShotDataUpdated(const GameModes::Training::TrainingModeShot::DataUpdatedArgs& args) {
  // A missing record counts as club 0, so a first record with club 5 recolours the trail and one
  // with club 0 does not.
  const int oldClub = args.OldValue() ? args.OldValue()->clubTypeId : 0;
  const int newClub = args.NewValue() ? args.NewValue()->clubTypeId : 0;
  if (oldClub != newClub)
    SetColor(Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(newClub)));
}

void ShotTrailContainer::SetColor(engine::Color color) {
  if (ShotTrailBase* trail = _shotTrail.get()) trail->SetColor(color);
}

void ShotTrailContainer::SetPercentage(float percentage) {
  if (ShotTrailBase* trail = _shotTrail.get()) trail->SetPercentage(percentage);
}

void ShotTrailContainer::SetOpacity(float opacity) {
  if (ShotTrailBase* trail = _shotTrail.get()) trail->SetTargetOpacity(opacity, 1.0f);
}

void ShotTrailContainer::SetPoints(std::span<const engine::Vector3> points) {
  // The reversed copy lives until CreateMesh returns, so the span passed to it stays valid during
  // the call.
  if (ShotTrailBase* trail = _shotTrail.get()) trail->CreateMesh(std::vector<engine::Vector3>(points.rbegin(), points.rend()));
}

}  // namespace Talvik::Features::ShotTrails
