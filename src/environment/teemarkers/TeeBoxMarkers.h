#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Color.h"
#include "src/environment/holemap/HoleMapExtension.h"
#include "src/environment/teemarkers/CourseTeeBoxData.h"
#include "src/environment/teemarkers/TeeBoxMarkerPoints.h"
#include "src/environment/teemarkers/TeeNameMapSO.h"
#include "src/shared/settings/TerrainType.h"

namespace Talvik::Features::TeeBoxMarkers {

// After a hole loads: a marker zone per tee point, worked out by walking the tee-box
// surface, and a pair of coloured markers on each.
class TeeBoxMarkers : public HoleMap::HoleMapExtension {
  TALVIK_TYPE("Talvik.Features.TeeBoxMarkers.TeeBoxMarkers")
 public:
  // A walk that never meets the surface it looks for stops after this far.
  static constexpr float MaxWalkDistance = 50.0f;

  void Execute(HoleMap::HoleMap* holeMap, std::shared_ptr<HoleMap::TaskCompletionSource> taskCompletionSource) override;

  void PopulateCourseData(std::int32_t id);
  void SetCourseData(CourseTeeBoxData course) { _course = std::move(course); }
  // Zones (and markers when enabled) for the tee points, facing the fairway centre.
  void SpawnMarkers(const std::vector<engine::Vector3>& teePoints, engine::Vector3 fairwayCentre);

  std::optional<engine::Color> GetColor(int teeNum, int teeBoxCount) const;
  std::optional<engine::Color> ColorByName(const std::string& teeName) const;
  std::optional<engine::Color> ColorByDistance(int teeNum, int count) const;
  std::optional<engine::Color> GetRequiredColorByName(const std::string& teeName) const { return ColorByName(teeName); }
  static const char* OrderName(int teeNum, int count);

  void SpawnAndSizeTeeBoxArea(const TeeBoxMarkerPoints& points);
  void DestroyTeeBoxArea();

  std::tuple<engine::Vector3, engine::Vector3, engine::Vector3> GetValidOffsetLocation(engine::Vector3 initial,
                                                                                      engine::Vector3 offset) const;
  engine::Vector3 OffTeeWalk(engine::Vector3 m, engine::Vector3 u) const;
  engine::Vector3 OnTeeWalk(engine::Vector3 m, engine::Vector3 reference, engine::Vector3 u) const;
  engine::Vector3 BackwardWalk(engine::Vector3 m, engine::Vector3 u) const;

  const CourseTeeBoxData& Course() const { return _course; }

  float debugXValueOffset = 0.0f;
  float debugZValueOffset = 0.0f;
  bool _enableMarkers = true;
  bool _visualizeDefaultMarkers = false;
  bool _enableTeeArea = false;
  float _maxDistanceBetween = 7.0f;
  float _teeBoxMarkerPadding = 1.0f;
  float _stepSize = 0.1f;
  float _twoClubLengths = 2.5f;
  float _minTeeAreaLength = 0.1f;
  int _markerIndex = 0;
  std::vector<engine::PrefabRef> _markers;
  std::shared_ptr<TeeNameMapSO> _nameMap;
  engine::PrefabRef teeArea;
  std::vector<TeeBoxMarkerPoints> TeeBoxMarkerZones;
  // Ground questions; the hole's terrain casts unless a scene sets its own.
  std::function<Shared::TerrainType(const engine::Vector3&)> _surfaceAt;
  std::function<float(const engine::Vector3&)> _heightAt;

 private:
  Shared::TerrainType SurfaceAt(const engine::Vector3& p) const;
  bool OnTee(const engine::Vector3& p) const { return SurfaceAt(p) == Shared::TerrainType::Teebox; }
  bool OnTeeOrFairway(const engine::Vector3& p) const;
  int MaxSteps() const;
  void CreateBox(engine::Vector3 forward, TeeBoxMarkerPoints& points) const;
  void Spawn(std::optional<engine::Color> color, engine::Vector3 forward, engine::Vector3 position);

  CourseTeeBoxData _course;
  engine::Ref<engine::GameObject> _spawnedTeeAreaBorder;
};

}  // namespace Talvik::Features::TeeBoxMarkers
