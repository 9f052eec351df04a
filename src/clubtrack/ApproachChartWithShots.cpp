/*
 * Plots each shot of a JSON array as a marker around the chart object, using a coroutine that
 * places one shot and then yields. Initialize rejects empty text and hands a new fill to
 * RestartFill. The fill first validates the JSON and derives one scale from the farthest shot,
 * then turns each shot's angle and distance into a position.
 */
#include "src/clubtrack/ApproachChartWithShots.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonText.h"

namespace Talvik::GameModes::ClubTrack {

void ApproachChartWithShots::Initialize(const std::string& json) {
  if (json.empty()) {
    engine::Log::Info(
        "ApproachChartWithShots Initialize : json problems...Calling Initialize() : looks like json is empty? json = \n" + json);
    return;
  }
  engine::Log::Info("ApproachChartWithShots Initialize() json is not null. Casting to JSON obj...");
  try {
    RestartFill(AddDataPoints(json));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("ApproachChartWithShots Exception parsing JSON : ") + e.what());
  }
}

// The text is taken by value because a coroutine can outlive the caller's string; the copy lives
// in its frame.
engine::Routine ApproachChartWithShots::AddDataPoints(std::string json) {
  engine::JsonNode root;
  std::size_t n = 0;
  float ratio = 0;
  try {
    // The bounded parse: a host text of brackets is refused at the depth limit, not built.
    std::optional<engine::JsonNode> parsed = engine::JsonText::Parse(json);
    if (!parsed) throw std::invalid_argument("the chart JSON is empty");
    root = std::move(*parsed);
    if (!root.is_object()) throw std::invalid_argument("the chart JSON is not an object");
    const engine::JsonNode& shots = root.at("shotOrientationDetail");
    if (!shots.is_array()) throw std::invalid_argument("shotOrientationDetail is not an array");
    n = shots.size();
    // One empty slot per shot, made before the loop passes each index to PlacePoint.
    _dataPoints.assign(n, nullptr);
    engine::Log::Info("ApproachChartWithShots AddDataPoints shotData count  " + std::to_string(n));
    // max_element on an empty list returns the end iterator, which must not be dereferenced.
    if (n > 0) {
      const std::vector<float> distances = CreateDistanceLog(root, "shotOrientationDetail", "remainingDistance");
      // Data distance per unit of chart radius. With a farthest shot of 50 and a radius of 5 the
      // ratio is 10, so a shot at 20 lands 2 from the centre.
      ratio = *std::max_element(distances.begin(), distances.end()) / _maxRadialDistance;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ApproachChartWithShots Exception parsing JSON : ") + e.what());
    co_return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    bool failed = false;
    try {
      const engine::JsonNode& shot = root["shotOrientationDetail"][i];
      engine::Log::Info("ApproachChartWithShots shotOrientationDetail = " + shot.dump() + " count = " + std::to_string(i));
      // A missing distance or angle throws and ends the fill, whereas a missing or non-text lie
      // type below merely counts as a miss.
      const float d = shot.at("remainingDistance").get<float>();
      const float a = shot.at("offsetAngle").get<float>();
      const auto lie = shot.find("endingLieType");
      const bool hit = lie != shot.end() && lie->is_string() &&
                       (lie->get_ref<const std::string&>() == "Green" || lie->get_ref<const std::string&>() == "Fairway");
      engine::GameObject* chart = ChartObject.get();
      // Looked up again for each shot, since the chart object may move or vanish while the
      // coroutine is suspended; without it the world origin is the centre.
      const engine::Vector3 centre = chart ? chart->transform()->position() : engine::Vector3::zero();
      // With every remaining distance 0 the scale is 0: all shots sit on the centre.
      const engine::Vector3 point = ratio == 0 ? centre : centre + Direction(a) * (d / ratio);
      PlacePoint(i, hit ? HitDataPointTemplate : MissDataPointTemplate, point);
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("ApproachChartWithShots Exception parsing JSON : ") + e.what());
      failed = true;
    }
    // One bad shot stops the whole fill: the markers before it have been placed, the later ones
    // are not.
    if (failed) co_return;
    co_await engine::WaitForSeconds(0);
  }
}

}  // namespace Talvik::GameModes::ClubTrack
