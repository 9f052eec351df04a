#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Transform.h"

namespace Talvik::Features::Targeting::Test {

enum class DevPlayerMovementValidationMode : std::int32_t { ForcePrimary = 0, ForceFallback = 1, Dynamic = 2 };
TALVIK_ENUM_NAMES(DevPlayerMovementValidationMode, ForcePrimary, ForceFallback, Dynamic)

// Moves its result marker, each frame, to where the player-movement rules would put a player
// dragged to the sample marker: the playable area only, the on-land fallback only, or the
// rules as the game applies them. "SetValidationMode NAME|NUMBER" switches the mode.
class TestValidatePlayerMovement : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Targeting.Test.TestValidatePlayerMovement")
 public:
  static constexpr float SphereCastRadiusIncrement = 1;

  // Scene data.
  engine::Ref<engine::Transform> _sample;
  engine::Ref<engine::Transform> _result;
  DevPlayerMovementValidationMode _validationMode = DevPlayerMovementValidationMode::Dynamic;

  const engine::MessageTable* Messages() const override;

 protected:
  void Update() override;

 private:
  void SetValidationMode(const std::string& mode);
  void Fallback(const engine::Vector3& sample, engine::Transform& result) const;
};

}  // namespace Talvik::Features::Targeting::Test
