/*
 * A shot turns its record into an aim direction at once and into a rest point on demand. The
 * constructor and Update both go through Accept, which swaps the record, drops the cached rest
 * point and recomputes the aim. StopPosition then turns that aim by the deviation angle, walks the
 * total distance and samples the ground there.
 */
#include "src/modes/training/TrainingModeShot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::GameModes::Training {
namespace {

using engine::Vector3;

// Below this length an aim direction has no heading.
constexpr float kMinForwardLength = 0.00001f;
// Radius of the downward cast that finds the ground under a rest point.
constexpr float kGroundCastRadius = 0.05f;

// Replacing null with an empty record lets the rest of the class read _data without a null check.
TrainingModeShot::Record OrEmpty(TrainingModeShot::Record data) {
  return data ? std::move(data) : std::make_shared<const Shared::FullLaunchDataDTO>();
}

}  // namespace

TrainingModeShot::TrainingModeShot(Record data, const Vector3& startPosition, std::optional<Vector3> shotForwardOverride)
    : _startPosition(startPosition), _shotForwardOverride(shotForwardOverride) {
  Accept(OrEmpty(std::move(data)));
  _clientShotKey = _data->clientShotKey.value_or(std::string());
}

void TrainingModeShot::Accept(Record data) {
  _data = std::move(data);
  // The cached point belongs to the old record, so the next StopPosition call computes it again.
  _stopPosition.reset();
  if (!_data->unityShotDataDTO)
    engine::Log::Warning("Training mode shot " + _data->clientShotKey.value_or(std::string()) + " has no results; aiming straight ahead, resting at its start.");
  _shotForward = ComputeShotForward();
}

Vector3 TrainingModeShot::ComputeShotForward() const {
  Vector3 forward;
  if (_shotForwardOverride) {
    forward = *_shotForwardOverride;  // used as given, not normalised
  } else if (_data->unityShotDataDTO) {
    // The angle is in degrees, measured from +z towards +x: 0 gives (0, 0, 1) and 90 gives (1, 0,
    // 0).
    const float phi = _data->unityShotDataDTO->targetLineAngle * engine::Mathf::Deg2Rad;
    forward = Vector3(std::sin(phi), 0.0f, std::cos(phi));
  } else {
    forward = Vector3(0.0f, 0.0f, 1.0f);
  }
  if (_shotForwardOverride) return forward;
  // A NaN angle fails this comparison too and gives the zero vector, so the shot then has no
  // direction.
  return forward.magnitude() > kMinForwardLength ? forward.normalized() : Vector3();
}

Vector3 TrainingModeShot::StopPosition() {
  if (_stopPosition) return *_stopPosition;
  float distance = 0.0f, deviation = 0.0f;
  if (_data->unityShotDataDTO) {
    distance = _data->unityShotDataDTO->totalDistance;
    deviation = _data->unityShotDataDTO->totalDeviationAngle * engine::Mathf::Deg2Rad;
  }
  const Vector3& f = _shotForward;
  // Turns the aim about the vertical axis, positive towards +x. With aim (0, 0, 1), 30 degrees and
  // distance 100, the offset is about (50, 0, 86.6).
  const Vector3 rotated(f.x * std::cos(deviation) + f.z * std::sin(deviation), f.y,
                        f.z * std::cos(deviation) - f.x * std::sin(deviation));
  Vector3 p = _startPosition + rotated * distance;
  p.y = Shared::TerrainUtil::SampleTerrainAndWaterHeightWithRadius(p, kGroundCastRadius, p.y);
  _stopPosition = p;
  return p;
}

void TrainingModeShot::Update(Record data) {
  data = OrEmpty(std::move(data));
  // Returning before Accept keeps the old record, aim and cached rest point, and no event is
  // raised.
  if (_data->unityShotDataDTO && !data->unityShotDataDTO) return;
  Record previous = _data;
  Accept(data);
  OnShotDataUpdated.Raise(DataUpdatedArgs(previous, data));
}

}  // namespace Talvik::GameModes::Training
