/*
 * Keeps the plotted points of a radial chart and the routine that fills them. RestartFill stops
 * the running routine, destroys the old points and then starts the new one. PlacePoint records a
 * new point in its slot of _dataPoints, where Cleanup finds it on the next restart.
 */
#include "src/clubtrack/RadialShotChart.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace Talvik::GameModes::ClubTrack {

int RadialShotChart::LivePointCount() const {
  int n = 0;
  for (const auto& point : _dataPoints) n += point.get() ? 1 : 0;
  return n;
}

void RadialShotChart::Cleanup() {
  // The slots themselves stay, so the array keeps its length.
  for (const auto& point : _dataPoints)
    if (engine::GameObject* go = point.get()) engine::Object::Destroy(go);
}

engine::GameObject* RadialShotChart::AddDataPoint(const engine::PrefabRef& dataPoint, const engine::Vector3& location) {
  if (!dataPoint) return nullptr;
  return engine::Instantiate(dataPoint, location, engine::Quaternion::identity());
}

std::vector<float> RadialShotChart::CreateDistanceLog(const engine::JsonNode& data, std::string_view nodeName,
                                                      std::string_view propertyName) {
  // A missing node or property throws, as does a node that is not a list, so no partial list is
  // returned.
  const engine::JsonNode& list = data.at(std::string(nodeName));
  if (!list.is_array()) throw std::invalid_argument(std::string(nodeName) + " is not an array");
  std::vector<float> out;
  out.reserve(list.size());
  for (const engine::JsonNode& item : list) out.push_back(item.at(std::string(propertyName)).get<float>());
  return out;
}

engine::Vector3 RadialShotChart::Direction(float degrees) {
  const float a = degrees * engine::Mathf::Deg2Rad;
  return engine::Vector3(std::sin(a), 0, std::cos(a));
}

void RadialShotChart::RestartFill(engine::Routine fill) {
  if (_fill) StopCoroutine(_fill);
  Cleanup();
  _fill = StartCoroutine(std::move(fill));
}

void RadialShotChart::PlacePoint(std::size_t slot, const engine::PrefabRef& dataPoint, const engine::Vector3& location) {
  engine::GameObject* point = AddDataPoint(dataPoint, location);
  if (!point) return;
  // Passing true keeps the world position, so location isn't reinterpreted relative to
  // ChartObject.
  if (engine::GameObject* parent = ChartObject.get()) point->transform()->SetParent(parent->transform(), true);
  // The array is not grown here, so it must already have a slot per shot.
  if (slot < _dataPoints.size()) _dataPoints[slot] = point;
}

}  // namespace Talvik::GameModes::ClubTrack
