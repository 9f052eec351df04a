#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "src/clubtrack/ClubTrackChart.h"
#include "src/clubtrack/ClubTrackRecords.h"
#include "src/clubtrack/ITalvik3DChart.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace Talvik::GameModes::ClubTrack {

// Dispersion plot of tee shots around the world origin: across is the sideways offset, along
// is the distance between the shortest (z -14) and the longest drive (z 14). Markers for the
// shortest, the longest and the 75th-percentile drive glide to their places while in focus.
class DriveChart : public ClubTrackChart, public ITalvik3DChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.DriveChart")
 public:
  static constexpr float _bottomOfChartZPosition = -15;
  static constexpr engine::Vector2 _distanceBounds{-14, 14};
  static constexpr float _availableDistanceBounds = 28;
  static constexpr engine::Vector2 _lateralInBoundsDistanceRange{-60, 60};
  static constexpr engine::Vector2 _lateralBounds{-9, 9};
  static constexpr float PointHeight = 0.09f;

  bool IsFocused() const override { return _isFocused; }
  void SetIsFocused(bool focused) override { _isFocused = focused; }
  void Initialize(const std::string& json) override;
  void MockInitialize();
  void Cleanup();

  static float Get75th(const std::vector<float>& sourceNumbers);
  static float GetMedian(const std::vector<float>& sourceNumbers);
  static std::vector<float> GenerateShotLog(const std::vector<std::optional<ShotDispersionDetail>>& shotData);
  static engine::GameObject* AddDataPoint(const engine::PrefabRef& dataPoint, const engine::Vector3& location);

  const std::optional<ClubTrackingDriveData>& DriveData() const { return _driveData; }
  // Every drive point made since the last cleanup (this chart's own; destroyed ones read none).
  const std::vector<engine::Ref<engine::GameObject>>& DataPoints() const { return _points; }
  engine::Vector3 longestShotTarget() const { return _longestShotVector; }
  engine::Vector3 averageShotTarget() const { return _averageShotVector; }
  engine::Vector3 shortestShotTarget() const { return _shortestShotVector; }

  // Scene data.
  engine::PrefabRef _whiteDataPoint, _redDataPoint;
  engine::Ref<engine::GameObject> _maxDistanceMarker, _avgDistanceMarker, _minDistanceMarker;
  engine::Ref<engine::TextMesh> _maxText, _averageText, _minText;
  std::string _mockData;
  float _transitionSpeed = 0.8f;

  void Update() override;

 protected:
  void StartStep() override;

 private:
  engine::Routine AddDataPoints(std::string json);
  void HideMarkers();

  bool _isFocused = false;
  std::optional<ClubTrackingDriveData> _driveData;
  std::vector<engine::Ref<engine::GameObject>> _points;
  engine::Coroutine _fill;
  engine::Vector3 _longestShotVector, _averageShotVector, _shortestShotVector;
  float _maxShotZOnChart = _bottomOfChartZPosition, _minShotZOnChart = _bottomOfChartZPosition,
        _avgShotZOnChart = _bottomOfChartZPosition;
};

}  // namespace Talvik::GameModes::ClubTrack
