/*
 * Measures a shot as if it had stopped at a given snapshot. GetMetricsAtSnapshot clones the stored
 * metrics, whose start, apex and impact positions must already be filled in, and works out
 * distances, deviations and pin proximity from them. FinalizeShotMetrics runs this on the last
 * snapshot and stores the outcome, so it belongs after the snapshots are recorded.
 */
#include "src/ballflight/sim/SimulationResult.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "src/ballflight/sim/ActivePinLookup.h"
#include "src/shared/util/Distance.h"
#include "src/shared/util/Math.h"

namespace Talvik::Features::ShotSim {

namespace {

using engine::Vector2;
using engine::Vector3;

// Normalized before the height is dropped, so the result can be shorter than 1: a step of (3, 4,
// 0) gives (0.6, 0).
Vector2 FlatDirection(const Vector3& from, const Vector3& to) {
  const Vector3 direction = Vector3::Normalize(to - from);
  return {direction.x, direction.z};
}

// Positive when v lies to the right of the target direction d.
float SignedDeviationAngle(const Vector2& d, const Vector2& v) {
  float angle = 0.0f;
  const float lengths = std::sqrt(d.sqrMagnitude() * v.sqrMagnitude());
  if (lengths >= 1e-15f) {
    // Rounding can push the ratio just past 1, where acos returns NaN. With d = (0, 1) and v = (1,
    // 0) the angle is 90 and the sign positive.
    const float cosine = engine::Mathf::Clamp((d.x * v.x + d.y * v.y) / lengths, -1.0f, 1.0f);
    angle = std::acos(cosine) * engine::Mathf::Rad2Deg;
  }
  return d.y * v.x - d.x * v.y >= 0.0f ? angle : -angle;
}

float SignedLineDistance(const Vector3& start, const Vector2& d, const Vector3& point, float signedAngle) {
  const float distance = Shared::Math::DistanceToLine2D({start.x, start.z}, d, {point.x, point.z});
  return signedAngle >= 0.0f ? distance : -distance;
}

}  // namespace

std::shared_ptr<SimulatedShotMetrics> SimulationResult::GetMetricsAtSnapshot(const SimulationSnapshot& snapshot) const {
  return GetMetricsAtSnapshot(snapshot, ActivePinLookup::ActivePinPosition());
}

std::shared_ptr<SimulatedShotMetrics> SimulationResult::GetMetricsAtSnapshot(
    const SimulationSnapshot& snapshot, const std::optional<engine::Vector3>& activePin) const {
  // Working on a copy keeps the stored metrics unchanged for later calls with other snapshots.
  auto m = Metrics ? Metrics->Clone() : std::make_shared<SimulatedShotMetrics>();
  const Vector3 position = snapshot.Position;
  const Vector3 start = m->StartPosition;

  m->Duration = snapshot.Time;
  m->TotalDistance = Shared::Distance::HorizontalDistance(start, position);
  m->StopPosition = position;

  const ShotParametersBase* hit = ShotConditions ? ShotConditions->HitData() : nullptr;
  const float heading = (hit ? hit->TargetHeading_deg : 0.0f) * engine::Mathf::Deg2Rad;
  // Heading 0 points along +z and 90 along +x.
  const Vector2 d(std::sin(heading), std::cos(heading));
  const Vector2 t = FlatDirection(start, position);

  if (IsCarryRelevant) {
    Vector2 c;
    // The impact position is written together with the flag; a missing one reads as not landed.
    if (snapshot.HasImpactedGround && m->CarryImpactPosition) {
      // CarryDuration keeps its stored value once the ball has landed.
      m->CarryDistance = Shared::Distance::HorizontalDistance(start, *m->CarryImpactPosition);
      c = FlatDirection(start, *m->CarryImpactPosition);
    } else {
      // Before landing, the current position stands in for the impact.
      m->CarryDuration = snapshot.Time;
      m->CarryDistance = m->TotalDistance;
      m->CarryImpactPosition = position;
      c = t;
    }
    if (snapshot.HasHitApexHeight) {
      m->ApexHeight = Shared::Distance::VerticalDistance(start, m->CarryApexPosition);
    } else {
      m->CarryApexDuration = snapshot.Time;
      m->ApexHeight = Shared::Distance::VerticalDistance(start, position);
      m->CarryApexPosition = position;
    }
    m->CarryDeviationAngle = SignedDeviationAngle(d, c);
    m->TotalDeviationAngle = SignedDeviationAngle(d, t);
    // Both branches above leave CarryImpactPosition set, so it can be dereferenced here.
    m->CarryDeviationDistance = SignedLineDistance(start, d, *m->CarryImpactPosition, m->CarryDeviationAngle);
    m->TotalDeviationDistance = SignedLineDistance(start, d, position, m->TotalDeviationAngle);
  } else {
    // Without carry, the apex and impact positions collapse onto the start.
    m->CarryDuration = 0.0f;
    m->CarryDistance = 0.0f;
    m->CarryDeviationAngle = 0.0f;
    m->CarryDeviationDistance = 0.0f;
    m->CarryApexPosition = start;
    m->CarryImpactPosition = start;
  }

  m->Proximity = activePin ? Shared::Distance::HorizontalDistance(position, *activePin) : -1.0f;
  return m;
}

void SimulationResult::FinalizeShotMetrics() {
  // Calling back() on an empty vector is undefined.
  if (Snapshots.empty()) return;
  Metrics = GetMetricsAtSnapshot(Snapshots.back());
}

}  // namespace Talvik::Features::ShotSim
