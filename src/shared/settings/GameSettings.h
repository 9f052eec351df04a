#pragma once

#include <cstdint>

#include "engine/core/EnumNames.h"
#include "engine/core/Event.h"
#include "src/shared/util/ValueChangedEventArgs.h"

namespace Talvik::Shared {

// The game rules the host sets. Updates raise their event only on a real change, after
// storing, so subscribers read the new values. The plain setters store silently.
class GameSettings {
 public:
  enum class TurnOrder : std::int32_t { Traditional = 0, PlayOut = 1, PuttOut = 2 };
  TALVIK_NESTED_ENUM_NAMES(TurnOrder, Traditional, PlayOut, PuttOut)

  static constexpr float DefaultGimmeDistance = 0.6096f;  // two feet

  static bool PuttMode();
  static void SetPuttMode(bool value);
  static bool PuttModeForNextHole();
  static void SetPuttModeForNextHole(bool value);
  static bool GimmeMode();
  static void SetGimmeMode(bool value);
  static float GimmeDistanceInMeters();
  static void SetGimmeDistanceInMeters(float value);
  static bool ChipMode();
  static void SetChipMode(bool value);
  static bool ChipModeForNextHole();
  static void SetChipModeForNextHole(bool value);
  static bool UseTerrainPenalty();
  static void SetUseTerrainPenalty(bool value);
  static TurnOrder TurnOrderMode();
  static void SetTurnOrderMode(TurnOrder value);
  static bool SoundEnabled();
  static void SetSoundEnabled(bool value);

  static engine::Event<const ValueChangedEventArgs<bool>&>& PuttModeChanged();
  static engine::Event<const ValueChangedEventArgs<bool>&>& GimmeModeChanged();
  static engine::Event<const ValueChangedEventArgs<float>&>& GimmeDistanceInMetersChanged();
  static engine::Event<const ValueChangedEventArgs<bool>&>& ChipModeChanged();
  static engine::Event<const ValueChangedEventArgs<bool>&>& UseTerrainPenaltyChanged();
  static engine::Event<const ValueChangedEventArgs<TurnOrder>&>& TurnOrderChanged();
  static engine::Event<const ValueChangedEventArgs<bool>&>& SoundEnabledChanged();

  // A new putt or chip mode also becomes the mode for the next hole.
  static void UpdatePuttMode(bool newValue);
  // Stored only: the game modes read it when they move on; never raises.
  static void UpdatePuttModeForNextHole(bool newValue);
  static void UpdateGimmeMode(bool newValue);
  // Approximate float equality counts as no change.
  static void UpdateGimmeDistance(float newDistance);
  static void UpdateChipMode(bool newValue);
  static void UpdateChipModeForNextHole(bool newValue);
  static void UpdateUseTerrainPenalty(bool newValue);
  static void UpdateTurnOrder(TurnOrder newValue);
  static void UpdateSoundEnabled(bool newValue);
};

}  // namespace Talvik::Shared
