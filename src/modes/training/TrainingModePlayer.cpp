/*
 * Handedness arrives through the static event of TrainingModeNativeInterface, is stored, sets the
 * display offset and is raised again on the player's own event. Placement is separate: Initialize
 * reads the hole map published at that moment, so it has to be called again after another map is
 * published.
 */
#include "src/modes/training/TrainingModePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/shared/settings/DisplayOffsetSettings.h"

namespace Talvik::GameModes::Training {

void TrainingModePlayer::OnEnable() {
  _handednessToken = TrainingModeNativeInterface::OnActiveHandednessUpdated.Add(
      this, [this](bool isLeftHanded) { OnActiveHandednessUpdated(isLeftHanded); });
}

// The callback captures this player, so it is removed by its token; a handedness raised while the
// player is disabled is not received here.
void TrainingModePlayer::OnDisable() { TrainingModeNativeInterface::OnActiveHandednessUpdated.Remove(_handednessToken); }

void TrainingModePlayer::OnActiveHandednessUpdated(bool isLeftHanded) {
  IsLeftHanded = isLeftHanded;
  Shared::DisplayOffsetSettings::SetActiveOffsetMode(isLeftHanded ? Shared::DisplayOffsetMode::Left
                                                                  : Shared::DisplayOffsetMode::Right);
  // Raised last, so listeners already find the new field and offset mode in place.
  OnHandednessUpdated.Raise(isLeftHanded);
}

void TrainingModePlayer::Initialize() {
  transform()->SetPosition(TrainingModeHoleMapExtensions::GetDefaultPlayerPosition(Features::HoleMap::HoleMapProvider::Instance()));
}

engine::Vector3 TrainingModeHoleMapExtensions::GetDefaultPlayerPosition(const Features::HoleMap::IHoleMap* holeMap) {
  Features::HoleMap::TeeBoxes* tees = holeMap ? holeMap->TeeBoxes() : nullptr;
  // A missing map, a missing tee list and an empty list all end as a null tee.
  engine::Transform* tee = tees && tees->Count() > 0 ? tees->Item(0) : nullptr;
  if (!tee) {
    engine::Log::Warning("TrainingMode: the hole has no tee box; the player stands at the origin.");
    return engine::Vector3();
  }
  return tee->position() + engine::Vector3::up() * BallHeightAboveTee;
}

}  // namespace Talvik::GameModes::Training
