/*
 * Draws a finished simulation as coloured lines in the scene, reading the snapshots and changing
 * nothing.
 */
#include "src/ballflight/sim/ShotSimEditorHelper.h"

#include "engine/render/Debug.h"

namespace Talvik::Features::ShotSim {

void ShotSimEditorHelper::DebugDraw(const SimulationResult* sim, float duration) {
  if (!sim) return;
  static const engine::Color kFlightModel(1, 0, 0, 1);
  static const engine::Color kRigidBody(1, 0.92156863f, 0.015686275f, 1);
  static const engine::Vector3 kTick(0, 0.1f, 0);
  const auto& snapshots = sim->Snapshots;
  // Starting at 1 gives each step a predecessor: five snapshots draw four segments, while an empty
  // or one-snapshot result draws nothing.
  for (std::size_t i = 1; i < snapshots.size(); ++i) {
    const auto& previous = snapshots[i - 1];
    const auto& color = snapshots[i].PhysicsSource == PhysicsMode::TalvikPhysics ? kFlightModel : kRigidBody;
    engine::Debug::DrawLine(previous.Position, snapshots[i].Position, color, duration);
    engine::Debug::DrawRay(previous.Position, kTick, color, duration);
  }
}

}  // namespace Talvik::Features::ShotSim
