/*
 * Filters playback physics events down to hard terrain landings, finds the surface under each by
 * ray and spawns a pitch decal there.
 */
#include "src/scenes/LandingPitchMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {

using Features::ShotSim::PhysicsEvent;
using Features::ShotSim::PhysicsEventType;

void LandingPitchMarks::OnSimPlaybackPhysicsEvent(const Features::ShotSim::SimulationResult&, PhysicsEvent e) {
  auto* fx = marks.get();
  auto* collider = e.OtherCollider.get();
  if (!fx || !collider || e.EventType != PhysicsEventType::Collision) return;
  // Hits on objects of other layers leave no mark.
  if (collider->gameObject()->layer() != Shared::Layers::Get().TerrainTypeLayer) return;
  // The roll's soft touches leave nothing.
  if (std::fabs(engine::Vector3::Dot(e.ImpactVelocity, e.ImpactNormal)) < minNormalSpeed) return;
  // The ray starts 0.5 above the impact and runs 2 down, so it still finds ground up to 1.5 below
  // the reported point.
  engine::RaycastHit hit;
  if (fx->presetsPitch.empty() ||
      !fx->RaycastSurface(e.ImpactPoint + engine::Vector3(0, 0.5f, 0), engine::Vector3::down(), 2.0f, hit, 0.0f,
                          fx->presetsPitch))
    return;
  // The list is known to be non-empty here, which the clamp needs: with 3 presets, an index of 5
  // picks the last, 2.
  const int last = static_cast<int>(fx->presetsPitch.size()) - 1;
  const auto& preset = fx->presetsPitch[static_cast<std::size_t>(std::clamp(fx->PresetIndex, 0, last))];
  if (preset)
    fx->SpawnPitchDecal(hit.point, fx->finalrotation, *preset, static_cast<float>(engine::Random::Range(0, 4)),
                        fx->HitPower);
}

}  // namespace Talvik::Scenes
