/*
 * Holds the player, target and pin positions and derives the distances, heights and side between
 * them. A position setter refuses non-finite input, adjusts the point, samples its ground height,
 * stores it and raises its event. The derived values follow later, when the interval handler
 * recomputes them and raises OnValuesUpdated; ResetPositions and SetMode do both at once. A smooth
 * move is a coroutine that calls SetTargetPosition frame by frame, so its steps obey the same
 * limits as a direct move.
 */
#include "src/views/targeting/ShotTargeterModel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/shared/Constants.h"
#include "src/shared/render/ShaderGlobalsUtil.h"
#include "src/shared/util/TLog.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Targeting {

using engine::Vector3;
using Shared::Constants;
using Shared::TerrainUtil;

namespace {

// Radius of the downward sphere that drops aim points onto the ground.
constexpr float GroundSampleRadius = 0.05f;
constexpr float GolfBallRadius = 0.021336f;
// A smooth move shorter than this is done in one step.
constexpr float SmoothMoveMinDistance = 10.0f;

std::string VectorText(const Vector3& v) {
  char text[96];
  // The size limit cuts off the text of very large coordinates instead of writing past the buffer.
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
  return text;
}

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float HorizontalDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The point projected onto the plane through `c` with normal `n`; unchanged for a zero normal.
Vector3 ProjectOntoPlane(const Vector3& p, const Vector3& n, const Vector3& c) {
  const float nn = Vector3::Dot(n, n);
  if (nn < engine::Mathf::Epsilon) return p;
  // Only the first term is divided by nn, so the normal must have length 1 for the result to lie
  // on the plane; both callers normalize it. With normal (0, 0, 1) and c at z = 2, the point (3,
  // 0, 5) becomes (3, 0, 2).
  return p - n * (Vector3::Dot(p, n) / nn) + n * Vector3::Dot(n, c);
}

}  // namespace

void ShotTargeterModel::Awake() {
  _updateAtInterval = Shared::UpdateAtInterval(Constants::ShotTargeterUpdateInterval);
  _updateAtInterval.ToggleUpdating(true);
  _intervalToken = _updateAtInterval.OnUpdateAtInterval.Add(this, [this] { OnUpdateAtInterval(); });
}

void ShotTargeterModel::Update() { _updateAtInterval.Update(); }

void ShotTargeterModel::OnDestroy() { _updateAtInterval.OnUpdateAtInterval.Remove(_intervalToken); }

void ShotTargeterModel::OnUpdateAtInterval() {
  ComputeValues();
  OnValuesUpdated.Raise();
}

// Returns true when the caller must stop. One flag serves all three kinds of position, so a bad
// value sent every frame logs a single warning.
bool ShotTargeterModel::RefuseNonFinite(const Vector3& position, const char* what) {
  if (IsFinite(position)) return false;
  if (!_warnedNonFinite) {
    _warnedNonFinite = true;
    engine::Log::Warning(std::string("ShotTargeterModel: ignored a ") + what + " position that is not finite.");
  }
  return true;
}

void ShotTargeterModel::ComputeValues() {
  const Vector3& p = _playerPosition;
  const Vector3& t = _targetPosition;
  const Vector3& n = _pinPosition;
  Values.PlayerTargetDistanceMeters = HorizontalDistance(p, t);
  Values.PlayerTargetElevationMeters = t.y - p.y;
  Values.TargetPinDistanceMeters = HorizontalDistance(t, n);
  Values.TargetPinElevationMeters = n.y - t.y;
  Values.IsRightOfFlag = CalculateIsRightOfFlag(t);
}

bool ShotTargeterModel::CalculateIsRightOfFlag(const Vector3& t) const {
  const Vector3& p = _playerPosition;
  const Vector3& n = _pinPosition;
  // The sign of a cross product in the x-z plane. With the player at (0, 0) and the pin at (0,
  // 100), a target at (5, 50) gives 5 * 100 - 0 * 50 = 500 and counts as right. A target on the
  // line gives 0 and does not.
  return (t.x - p.x) * (n.z - p.z) - (n.x - p.x) * (t.z - p.z) > 0;
}

Vector3 ShotTargeterModel::ClampTargetDistance(Vector3 t, const Vector3& player, float minDistance, float maxDistance) {
  // The maximum is measured from the world origin, the centre of the map's square.
  const float h = std::sqrt(t.x * t.x + t.z * t.z);
  // Scaling both parts keeps the direction from the origin: with a maximum of 500, (600, 800) has
  // length 1000 and becomes (300, 400).
  if (h > maxDistance) {
    t.x *= maxDistance / h;
    t.z *= maxDistance / h;
  }
  // Measured after the pull towards the centre, so the minimum distance has the last word.
  const float d = HorizontalDistance(player, t);
  if (d >= minDistance) return t;
  // A target exactly on the player has no direction, so +z is used instead of dividing by zero.
  // The result takes the player's height until the caller samples the ground.
  Vector3 direction = d == 0 ? Vector3(0, 0, 1) : Vector3(t.x - player.x, 0, t.z - player.z) / d;
  return player + direction * minDistance;
}

Vector3 ShotTargeterModel::CalculatePuttingTargetPosition(const Vector3& t, const Vector3& player, const Vector3& pin) {
  // The normal points from pin to player, so the projection keeps only the sideways part of the
  // aim, level with the pin. With the player at the origin and the pin at (0, 0, 10), a target of
  // (2, 0, 6) becomes (2, 0, 10). When player and pin share a spot, the zero normal leaves the
  // target unchanged.
  Vector3 n = player - pin;
  n.y = 0;
  n = n.normalized();  // zero at length 1e-5 or less
  return ProjectOntoPlane(t, n, pin);
}

Vector3 ShotTargeterModel::CalculateTeeBoxMovingPosition(Vector3 p, const TeeBoxMarkers::TeeBoxMarkerPoints& area) {
  const Vector3& r = area.RightMarker;
  const Vector3& l = area.LeftMarker;
  const Vector3& bl = area.BackLeft;
  const Vector3& br = area.BackRight;
  const Vector3 edges[4][2] = {{r - l, r}, {l - bl, l}, {bl - br, bl}, {br - r, br}};
  p.y += GolfBallRadius;
  for (const auto& edge : edges) {
    const Vector3 n = Vector3::Cross(edge[0], Vector3::up()).normalized();
    if (Vector3::Dot(n, p - edge[1]) < 0) p = ProjectOntoPlane(p, n, edge[1]);
  }
  return p;
}

Vector3 ShotTargeterModel::SetTargetPosition(Vector3 t) {
  if (RefuseNonFinite(t, "target")) return _targetPosition;
  _updateAtInterval.SetValueChanged();
  t = ClampTargetDistance(t, _playerPosition, Constants::ShotTargeterMinDistanceFromPlayer,
                          Constants::ShotTargeterMaxDistanceFromCenter);
  if (_mode == ShotTargeterMode::Putting) t = CalculatePuttingTargetPosition(t, _playerPosition, _pinPosition);
  // The height comes last because the steps above can change x and z, and the ground must be
  // sampled where the target ends up.
  t.y = TerrainUtil::SampleTerrainAndWaterHeightWithRadius(t, GroundSampleRadius, _targetPosition.y);
  _targetPosition = t;
  // Listeners can read the new target here, but Values still describes the old one until the next
  // recompute.
  OnTargetPositionUpdated.Raise();
  return _targetPosition;
}

Vector3 ShotTargeterModel::SetPlayerPosition(Vector3 p) {
  if (RefuseNonFinite(p, "player")) return _playerPosition;
  if (_isActivelyMovingTeeBoxPosition) p = CalculateTeeBoxMovingPosition(p, _teeArea);
  p.y = TerrainUtil::SampleTerrainAndWaterHeightWithRadius(p, GroundSampleRadius, p.y);
  _playerPosition = p;
  const bool outOfBounds = GameModes::GolfTerrainUtil::CheckOutOfBounds(p);
  const Shared::TerrainType terrainType = TerrainUtil::SampleTerrainType(p);
  Vector3 inBounds;
  // When no in-bounds point is found, the player stays at the out-of-bounds spot.
  if (outOfBounds && GameModes::GolfTerrainUtil::TryGetNearestInBoundsPosition(p, inBounds)) p = inBounds;
  _updateAtInterval.SetValueChanged();
  // Sampled a second time because the in-bounds point can lie at another height.
  p.y = TerrainUtil::SampleTerrainAndWaterHeightWithRadius(p, GroundSampleRadius, p.y);
  _playerPosition = p;
  Shared::TLog::LogInfo("Player moved to " + VectorText(_playerPosition) + ". TerrainType is " +
                        std::string(engine::EnumName(terrainType)) + ".");
  // While the player is moved the ground marker is drawn at the player.
  Shared::ShaderGlobalsUtil::SetGolfBallWorldPosition(_playerPosition);
  Shared::ShaderGlobalsUtil::SetShotTargetPosition(_playerPosition);
  OnPlayerPositionUpdated.Raise();
  return _playerPosition;
}

Vector3 ShotTargeterModel::SetPinPosition(Vector3 n) {
  if (RefuseNonFinite(n, "pin")) return _pinPosition;
  _updateAtInterval.SetValueChanged();
  n.y = TerrainUtil::SampleTerrainAndWaterHeightWithRadius(n, GroundSampleRadius, n.y);
  _pinPosition = n;
  OnPinPositionUpdated.Raise();
  return _pinPosition;
}

void ShotTargeterModel::ResetPositions(const Vector3& player, const Vector3& target, const Vector3& pin) {
  Shared::TLog::LogInfo("Model positions reset to Player: " + VectorText(player) + ", Target: " + VectorText(target) +
                        ", Pin: " + VectorText(pin));
  // All three are checked before any is stored, so one bad position leaves the old set whole.
  if (RefuseNonFinite(player, "player") || RefuseNonFinite(target, "target") || RefuseNonFinite(pin, "pin")) return;
  Vector3 t = target;
  t.y = TerrainUtil::SampleTerrainAndWaterHeightWithRadius(target, GroundSampleRadius, target.y);
  // Player and pin are stored as given, heights included; only the target gets a sampled height.
  // The distance limits and the putting projection are not applied here.
  _playerPosition = player;
  _pinPosition = pin;
  _targetPosition = t;
  // Computed before both events, so listeners of either one read values that match the new
  // positions.
  ComputeValues();
  OnPositionsReset.Raise();
  OnValuesUpdated.Raise();
}

// The target stays where it is; the putting projection takes effect at the next SetTargetPosition.
void ShotTargeterModel::SetMode(ShotTargeterMode mode) {
  if (mode == _mode) return;
  _mode = mode;
  ComputeValues();
  OnValuesUpdated.Raise();
}

void ShotTargeterModel::SetIsActivelyTargeting(bool value) {
  if (value == _isActivelyTargeting) return;
  // Raised before the flag is stored, so a listener must use the argument, as the field still
  // holds the old state. The three setters below and EndAllMovement keep the same order.
  OnTargetingStateChanged.Raise(value);
  _isActivelyTargeting = value;
}

void ShotTargeterModel::SetIsActivelyMovingPlayer(bool value) {
  if (value == _isActivelyMovingPlayer) return;
  OnPlayerMovementStateChanged.Raise(value);
  _isActivelyMovingPlayer = value;
}

void ShotTargeterModel::SetIsActivelyMovingPin(bool value) {
  if (value == _isActivelyMovingPin) return;
  OnPinMovementStateChanged.Raise(value);
  _isActivelyMovingPin = value;
}

void ShotTargeterModel::SetIsActivelyMovingTeeBoxPosition(bool value) {
  if (value == _isActivelyMovingTeeBoxPosition) return;
  OnMovingPlayingInTeeBoxStateChanged.Raise(value);
  _isActivelyMovingTeeBoxPosition = value;
}

// Raises an event only for a movement that was on. The tee box switch is not touched.
void ShotTargeterModel::EndAllMovement() {
  if (_isActivelyTargeting) {
    OnTargetingStateChanged.Raise(false);
    _isActivelyTargeting = false;
  }
  if (_isActivelyMovingPlayer) {
    OnPlayerMovementStateChanged.Raise(false);
    _isActivelyMovingPlayer = false;
  }
  if (_isActivelyMovingPin) {
    OnPinMovementStateChanged.Raise(false);
    _isActivelyMovingPin = false;
  }
}

void ShotTargeterModel::StartSmoothTargetPosition(Vector3 finalPosition) {
  // The distance includes height, and exactly 10 still counts as short.
  if (Vector3::Distance(_targetPosition, finalPosition) <= SmoothMoveMinDistance) {
    SetTargetPosition(finalPosition);
    return;
  }
  // The running move is stopped first, or two routines would pull the target towards different
  // ends.
  if (activeTransition) StopCoroutine(activeTransition);
  activeTransition = StartCoroutine(SmoothTargetRoutine(finalPosition));
}

engine::Routine ShotTargeterModel::SmoothTargetRoutine(Vector3 f) {
  float elapsed = 0;
  // Starting from the current target keeps the first pass from looking like an outside move.
  lastIntendedPosition = _targetPosition;
  while (true) {
    // Only x and z are compared with the last step, because SetTargetPosition replaces the height
    // with the sampled ground.
    const Vector3 current = _targetPosition;
    // Something else moving the target ends the move.
    const bool movedElsewhere = std::fabs(current.x - lastIntendedPosition.x) >= 1.0f &&
                                std::fabs(current.z - lastIntendedPosition.z) >= 1.0f;
    if (elapsed >= transitionTime || movedElsewhere) {
      // Clearing the handle tells StartSmoothTargetPosition that there is no move left to stop.
      activeTransition = engine::Coroutine();
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    const float s = engine::Mathf::Clamp01(transitionTime > 0 ? elapsed / transitionTime : 1.0f);
    // Each step starts from the current point with a growing share, so the move is quick early on.
    // Over 1 s in steps of 0.25 s, going from 0 to 100 gives 25, 62.5, 90.625 and 100. The end
    // test comes before the step, so the frame that reaches transitionTime still moves, with s at
    // 1, and asks for f itself.
    const Vector3 q = current + (f - current) * s;
    SetTargetPosition(q);
    lastIntendedPosition = q;
    co_await engine::NextFrame();
  }
}

}  // namespace Talvik::Features::Targeting
