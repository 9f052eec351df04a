#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/io/JsonText.h"
#include "engine/math/Vector3.h"
#include "src/clubtrack/ClubTrackChart.h"

namespace engine {
class GameObject;
}

namespace Talvik::GameModes::ClubTrack {

// Base of the charts that plot shots around a centre by angle and distance.
class RadialShotChart : public ClubTrackChart {
  TALVIK_TYPE("Talvik.GameModes.ClubTrack.RadialShotChart")
 public:
  enum class LieTypes { Unknown = 0, Teebox = 1, Rough = 2, Bunker = 3, Fairway = 4, Green = 5, Waste = 6 };

  float _maxRadialDistance = 60;
  float _maxRadialPosition = 10.4f;
  float _maxRadialPositionOutOfBounds = 10.5f;
  engine::Ref<engine::GameObject> ChartObject;
  engine::PrefabRef HitDataPointTemplate, MissDataPointTemplate;
  bool _isFocused = false;

  float MaxRadialDistance() const { return _maxRadialDistance; }
  void SetMaxRadialDistance(float v) { _maxRadialDistance = v; }
  float MaxRadialPosition() const { return _maxRadialPosition; }
  void SetMaxRadialPosition(float v) { _maxRadialPosition = v; }
  float MaxRadialPositionOutOfBounds() const { return _maxRadialPositionOutOfBounds; }
  void SetMaxRadialPositionOutOfBounds(float v) { _maxRadialPositionOutOfBounds = v; }

  // The points of the last fill, one slot per shot; a slot may be empty or already destroyed.
  const std::vector<engine::Ref<engine::GameObject>>& dataPoints() const { return _dataPoints; }
  int LivePointCount() const;

  void Cleanup();
  engine::GameObject* AddDataPoint(const engine::PrefabRef& dataPoint, const engine::Vector3& location);
  static std::vector<float> CreateDistanceLog(const engine::JsonNode& data, std::string_view nodeName,
                                              std::string_view propertyName);

  // World direction of an angle in degrees about up: 0 along +z, 90 along +x.
  static engine::Vector3 Direction(float degrees);

 protected:
  // A new fill first stops the one still running, so no earlier routine writes into the new
  // point array; then the old points go.
  void RestartFill(engine::Routine fill);
  // Places a copy of the template under ChartObject at the world point, in slot i.
  void PlacePoint(std::size_t slot, const engine::PrefabRef& dataPoint, const engine::Vector3& location);

  std::vector<engine::Ref<engine::GameObject>> _dataPoints;
  engine::Coroutine _fill;
};

}  // namespace Talvik::GameModes::ClubTrack
