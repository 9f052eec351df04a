#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace Talvik::GameModes::Test {

// Runs the hazard-drop search from the current ball back from the aim every frame, so the
// search can be watched while the aim moves. Nothing acts on the outcome; the last one is kept
// for read-outs.
class TestHazardDrop : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Test.TestHazardDrop")
 public:
  static constexpr float DesiredDistanceFromWater = 2.5f;

  // The drop point of the latest search; none when it found none or did not run.
  const std::optional<engine::Vector3>& LastDropPosition() const { return _lastDropPosition; }

 protected:
  void Update() override;

 private:
  std::optional<engine::Vector3> _lastDropPosition;
};

}  // namespace Talvik::GameModes::Test
