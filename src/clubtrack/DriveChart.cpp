/*
 * Plots drives as points, with distance along z and sideways miss along x, and slides up to three
 * distance markers to their places. Initialize stops any running fill, clears the chart and starts
 * AddDataPoints, which adds points over several frames and updates the marker targets as it goes.
 * Update moves the markers towards those targets, but only while the chart is focused. The two
 * sides share just the target vectors and the markers' active state.
 */
#include "src/clubtrack/DriveChart.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
#include "engine/ui/TextMesh.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/TalvikUtil.h"

namespace Talvik::GameModes::ClubTrack {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& marker, bool shown) {
  if (engine::GameObject* go = marker.get()) go->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& marker) {
  engine::GameObject* go = marker.get();
  return go && go->activeSelf();
}

void FindText(engine::Ref<engine::TextMesh>& text, const engine::Ref<engine::GameObject>& marker) {
  // A text already assigned is kept; the search fills only an empty reference.
  if (!text.get() && marker.get()) text = marker.get()->GetComponentInChildren<engine::TextMesh>(true);
}

void Glide(engine::GameObject* marker, const engine::Vector3& target, float t) {
  if (!marker) return;
  const engine::Vector3 p = marker->transform()->position();
  // Covers the fraction t of the distance left, so the marker slows as it nears: from 0 to 10 with
  // t = 0.1 it reaches 1, then 1.9.
  marker->transform()->SetPosition(p + (target - p) * t);
}

}  // namespace

void DriveChart::StartStep() {
  ClubTrackChart::StartStep();
  FindText(_maxText, _maxDistanceMarker);
  FindText(_averageText, _avgDistanceMarker);
  FindText(_minText, _minDistanceMarker);
  HideMarkers();
}

void DriveChart::HideMarkers() {
  SetShown(_maxDistanceMarker, false);
  SetShown(_avgDistanceMarker, false);
  SetShown(_minDistanceMarker, false);
}

void DriveChart::MockInitialize() {
  Initialize(_mockData);
  // Focus is set directly because no chart switch does it here, and Update would otherwise leave
  // the markers still.
  SetIsFocused(true);
}

void DriveChart::Initialize(const std::string& json) {
  engine::Log::Info("Initialize() json = " + json);
  // A fill still running would go on pushing points and moving marker targets.
  if (_fill) StopCoroutine(_fill);
  // Runs before the empty check, so an empty message still removes the old points.
  Cleanup();
  if (json.empty()) {
    engine::Log::Info("Exception calling AddDataPoints : ");
    return;
  }
  engine::Log::Info("Initialize() json is not null. Casting to JSON obj...");
  try {
    _fill = StartCoroutine(AddDataPoints(json));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("Exception parsing JSON : ") + e.what());
  }
}

void DriveChart::Cleanup() {
  const engine::Vector3 bottom(0, 0, _bottomOfChartZPosition);
  _longestShotVector = _averageShotVector = _shortestShotVector = bottom;
  _maxShotZOnChart = _minShotZOnChart = _avgShotZOnChart = _bottomOfChartZPosition;
  for (const auto& point : _points)
    if (engine::GameObject* go = point.get()) engine::Object::Destroy(go);
  _points.clear();
}

float DriveChart::Get75th(const std::vector<float>& sourceNumbers) {
  if (sourceNumbers.empty()) throw std::invalid_argument("Get75th of empty array not defined.");
  const std::size_t n = sourceNumbers.size();
  if (n == 1) return sourceNumbers[0];
  // The rank of the 75th percentile, counted from 1. For 200, 210, 220 and 240 it is 5 * 0.75 =
  // 3.75, so the result lies three quarters of the way from the third to the fourth value: 220 +
  // 20 * 0.75 = 235.
  const float r = static_cast<float>(n + 1) * 75.0f / 100.0f;
  if (r < 1) return *std::min_element(sourceNumbers.begin(), sourceNumbers.end());
  // Two or three values end here with the maximum. Past this line k is at most n - 1, which keeps
  // v[k] in range.
  if (r >= static_cast<float>(n)) return *std::max_element(sourceNumbers.begin(), sourceNumbers.end());
  std::vector<float> v = sourceNumbers;
  std::sort(v.begin(), v.end());
  const std::size_t k = static_cast<std::size_t>(r);  // 1-based rank of the lower neighbour
  return v[k - 1] + (v[k] - v[k - 1]) * (r - static_cast<float>(k));
}

float DriveChart::GetMedian(const std::vector<float>& sourceNumbers) {
  if (sourceNumbers.empty()) throw std::invalid_argument("Median of empty array not defined.");
  std::vector<float> v = sourceNumbers;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size(), mid = n / 2;
  // An even count averages the two middle values: 200, 210, 220 and 240 give 215.
  return n % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

std::vector<float> DriveChart::GenerateShotLog(const std::vector<std::optional<ShotDispersionDetail>>& shotData) {
  std::vector<float> out;
  out.reserve(shotData.size());
  // A null entry's 0 takes part in the minimum, maximum and percentile that AddDataPoints
  // computes.
  for (const auto& shot : shotData) out.push_back(shot ? shot->shotDistance : 0.0f);
  return out;
}

engine::GameObject* DriveChart::AddDataPoint(const engine::PrefabRef& dataPoint, const engine::Vector3& location) {
  if (!dataPoint) return nullptr;
  return engine::Instantiate(dataPoint, location, engine::Quaternion::identity());
}

engine::Routine DriveChart::AddDataPoints(std::string json) {
  std::size_t n = 0;
  std::vector<float> distances;
  float L = 0, S = 0, P = 0;
  try {
    std::optional<ClubTrackingDriveData> data = engine::JsonReader::Read<ClubTrackingDriveData>(json);
    if (!data) co_return;
    _driveData = std::move(data);
    n = _driveData->shotDispersionDetails.size();
    engine::Log::Info("Drive - AddDataPoints shotData count  " + std::to_string(n));
    // An empty list must leave here, since the minimum and maximum below dereference an element.
    if (n == 0) {
      HideMarkers();
      co_return;
    }
    distances = GenerateShotLog(_driveData->shotDispersionDetails);
    L = *std::max_element(distances.begin(), distances.end());
    S = *std::min_element(distances.begin(), distances.end());
    HideMarkers();
    if (n > 1) {
      SetShown(_minDistanceMarker, true);
      SetShown(_maxDistanceMarker, true);
    }
    // From four drives on, Get75th interpolates; with two or three it would just return the
    // longest.
    if (n > 3) SetShown(_avgDistanceMarker, true);
    // The "average" text and marker show this 75th percentile, not a mean.
    P = Get75th(distances);
    SetLabel(_averageText, TalvikUtil::WholeNumberText(P));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Exception parsing JSON : ") + e.what());
    co_return;
  }
  // All drives equal: nothing to spread along the chart, so every point and marker sits on
  // the middle line, as a single drive does.
  const bool flat = L == S;
  // Maps the shortest drive to the lower bound and the longest to that bound plus the available
  // length. With S = 200 and L = 240, a drive of 230 lands 0.75 of the way along. The flat case
  // also avoids dividing by zero.
  auto zOf = [&](float d) { return flat ? 0.0f : (d - S) / (L - S) * _availableDistanceBounds + _distanceBounds.x; };
  float longestSoFar = 0, shortestSoFar = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::optional<ShotDispersionDetail>& drive = _driveData->shotDispersionDetails[i];
    if (!drive) {
      engine::Log::Info("AddDataPoints ShotData is null! = " + engine::JsonWriter::Write(_driveData->shotDispersionDetails));
      continue;
    }
    float z = 0;
    const float d = drive->shotDistance;
    if (n >= 2) {
      if (IsShown(_avgDistanceMarker)) {
        _avgShotZOnChart = zOf(P);
        _averageShotVector = engine::Vector3(0, 0, _avgShotZOnChart);
      }
      z = zOf(d);
      // Updated before the longest-drive check below, which uses it as the marker's target.
      _maxShotZOnChart = std::max(z, _maxShotZOnChart);
      // The bottom value left by Cleanup means no drive has set the minimum yet, which works as
      // long as _distanceBounds.x differs from it. The first drive puts the marker on the lower
      // bound, and a shorter one then moves it to its own z.
      if (_minShotZOnChart == _bottomOfChartZPosition) {
        shortestSoFar = d;
        _minShotZOnChart = flat ? 0.0f : _distanceBounds.x;
        _shortestShotVector = engine::Vector3(0, 0, _minShotZOnChart);
      } else if (shortestSoFar > d) {
        shortestSoFar = d;
        _minShotZOnChart = z;
        _shortestShotVector = engine::Vector3(0, 0, z);
      }
      if (longestSoFar < d) {
        longestSoFar = d;
        _longestShotVector = engine::Vector3(0, 0, _maxShotZOnChart);
      }
      SetLabel(_maxText, TalvikUtil::WholeNumberText(longestSoFar));
      SetLabel(_minText, TalvikUtil::WholeNumberText(shortestSoFar));
    }
    const float dispersion = drive->dispersionDistance;
    const float x = dispersion / 6;
    engine::GameObject* point = nullptr;
    // The in-bounds test uses the raw dispersion, while the two below use the scaled x. Drives
    // beyond the lateral bounds are pinned to 10 or -10, which keeps their side but not their
    // distance. A drive that meets none of the tests gets no point.
    if (dispersion >= _lateralInBoundsDistanceRange.x && dispersion <= _lateralInBoundsDistanceRange.y) {
      point = AddDataPoint(_whiteDataPoint, engine::Vector3(x, PointHeight, z));
    } else if (x > _lateralBounds.y) {
      point = AddDataPoint(_redDataPoint, engine::Vector3(10, PointHeight, z));
    } else if (x < _lateralBounds.x) {
      point = AddDataPoint(_redDataPoint, engine::Vector3(-10, PointHeight, z));
    }
    if (point) _points.push_back(point);
    // One drive per frame; null entries were skipped above without a wait.
    co_await engine::NextFrame();
  }
}

void DriveChart::Update() {
  if (!_isFocused) return;
  // Capped at 1 so that a long frame lands the marker on its target instead of carrying it past.
  const float t = std::clamp(_transitionSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
  if (IsShown(_avgDistanceMarker)) Glide(_avgDistanceMarker.get(), _averageShotVector, t);
  if (IsShown(_minDistanceMarker)) Glide(_minDistanceMarker.get(), _shortestShotVector, t);
  Glide(_maxDistanceMarker.get(), _longestShotVector, t);
}

}  // namespace Talvik::GameModes::ClubTrack
