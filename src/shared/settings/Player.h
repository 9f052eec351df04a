#pragma once

#include "engine/core/Component.h"
#include "src/shared/settings/ShotPowerPenalty.h"

namespace Talvik::Shared {

// Base of the range players: where the player stands (its transform), whether at the tee,
// the average driver distance, and the penalty its next shot's lie gives.
class Player : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.Player")
 public:
  virtual ShotPowerPenalty NextShotPowerPenalty() const { return ShotPowerPenalty::None; }
  // Metres.
  virtual float AvgDriverDistance() const { return _avgDriverDistance; }
  virtual void SetAvgDriverDistance(float value) { _avgDriverDistance = value; }
  virtual bool AtTee() const { return _atTee; }
  virtual void SetAtTee(bool value) { _atTee = value; }

 private:
  float _avgDriverDistance = 0.0f;
  bool _atTee = false;
};

}  // namespace Talvik::Shared
