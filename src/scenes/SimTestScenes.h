#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MessageTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace Talvik::Scenes {

inline constexpr const char* DrivingTestSceneName = "DrivingTestScene";
inline constexpr const char* PuttingTestSceneName = "PuttingTestScene";
inline constexpr const char* EndPointTestSceneName = "EndPointTestScene";
inline constexpr const char* SimTriggerExamplesSceneName = "SimTriggerExamplesScene";

// What a simulator test scene shows, for scripts that cannot read its labels:
// "send SimBench Report" logs each watched label, where the current playback's ball came to
// rest and how many debug lines are alive, one "Simulator bench: ..." line each.
class SimBenchReport final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.SimBenchReport")
 public:
  struct Watched {
    std::string name;
    engine::Ref<engine::TextMesh> mesh;
    engine::Ref<engine::Text> text;
  };
  std::vector<Watched> labels;

  void Report();
  const engine::MessageTable* Messages() const override;
};

// Keyboard-driven test scenes of the simulator (golfhost `key space down`, `key 1 down`):
// - "DrivingTestScene": the drive bench on a flat fairway (Space: one drive played on the
//   ball; 1: a fan of drives to their first impact, drawn for 5 s; the live trail meanwhile);
// - "PuttingTestScene": the putt bench on a flat green with a putt table measured on it at
//   start, aimed at a cup; a stimpmeter from the spawn point to the ball;
// - "EndPointTestScene": a drive and a putt stop-point check (Space runs both);
// - "SimTriggerExamplesScene": the example triggers along a drive, impact sounds on the ball
//   and the metrics read-out of the running playback.
void RegisterSimTestScenes();

}  // namespace Talvik::Scenes
