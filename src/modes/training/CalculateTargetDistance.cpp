/*
 * Estimates the next shot's reach from the player's average drive and keeps that average current.
 * Both methods work on the Player that Awake finds on the same object; without one the reach is 0
 * and a tee shot is ignored.
 */
#include "src/modes/training/CalculateTargetDistance.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/modes/training/DefaultPlayerClubs.h"
#include "src/shared/settings/GameSettings.h"

namespace Talvik::GameModes {

void CalculateTargetDistance::Awake() {
  _player = engine::Ref<Shared::Player>(GetComponent<Shared::Player>());
  if (!_player) engine::Log::Warning("CalculateTargetDistance needs a Player on " + gameObject()->name() + ".");
}

float CalculateTargetDistance::GetPlayerMaxReach() const {
  const Shared::Player* player = _player.get();
  if (!player) return 0.0f;
  if (player->AtTee()) return player->AvgDriverDistance();
  // The penalty is a percentage: with an average drive of 90% of the default and a penalty of 20,
  // the reach is 197 * 0.9 * 0.8, about 142.
  const float penalty =
      Shared::GameSettings::UseTerrainPenalty() ? static_cast<float>(player->NextShotPowerPenalty()) : 0.0f;
  return DefaultPlayerClubs::GetHitDistance(Shared::GolfClubEnum::ThreeWood) *
         (player->AvgDriverDistance() / DefaultDriverDistance) * (1.0f - penalty / 100.0f);
}

void CalculateTargetDistance::AdjustPlayerMaxReach(float teeShotDistance) {
  Shared::Player* player = _player.get();
  if (!player) return;
  constexpr float n = NoOfTrackedShots;
  // No shot history is kept; each drive simply weighs one twentieth. An average of 200 and a drive
  // of 220 give (200 * 19 + 220) / 20 = 201.
  player->SetAvgDriverDistance((player->AvgDriverDistance() * (n - 1) + teeShotDistance) / n);
}

}  // namespace Talvik::GameModes
