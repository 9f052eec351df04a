/*
 * Turns the chipping JSON into three percentage labels and one point per chip on the green.
 * Initialize starts the fill through RestartFill, and AddDataPoints then parses, sets the labels
 * and plots over several frames, with RadiusOf giving each point its distance from the centre.
 */
#include "src/clubtrack/ChippingChart.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/JsonReader.h"
#include "src/clubtrack/ApproachChart.h"
#include "src/clubtrack/TalvikUtil.h"

namespace Talvik::GameModes::ClubTrack {

void ChippingChart::Initialize(const std::string& json) {
  if (json.empty()) {
    engine::Log::Info("Initialize : json problems...Calling Initialize() : looks like json is empty? json = \n" + json);
    return;
  }
  try {
    RestartFill(AddDataPoints(json));
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("Exception parsing JSON : ") + e.what());
  }
}

// The scale is linear up to and including _maxRadialDistance: half that distance lands at half of
// _maxRadialPosition. Anything farther shares the one out-of-bounds radius.
float ChippingChart::RadiusOf(float meters) const {
  const float feet = meters * TalvikUtil::feetInMeters;
  return feet <= _maxRadialDistance ? feet / _maxRadialDistance * _maxRadialPosition : _maxRadialPositionOutOfBounds;
}

// The JSON is taken by value so that the coroutine owns its text and does not depend on the
// caller's string.
engine::Routine ChippingChart::AddDataPoints(std::string json) {
  std::size_t n = 0;
  engine::Vector3 origin;
  try {
    std::optional<ClubTrackingChippingData> data = engine::JsonReader::Read<ClubTrackingChippingData>(json);
    // An empty result is thrown to share the parse-error path: it is logged, and the previous
    // record stays.
    if (!data) throw std::invalid_argument("Object reference not set to an instance of an object.");
    _chippingData = std::move(data);
    n = _chippingData->shotOrientationDetail.size();
    // One empty slot per shot, null or unplotted ones included, so that slot i belongs to shot i.
    _dataPoints.assign(n, nullptr);
    engine::Log::Info("### Chipping - AddDataPoints shotData count  " + std::to_string(n));
    SetLabel(_hitGreenText, TalvikUtil::PercentageText(_chippingData->percentHitGreen10));
    SetLabel(_middleOfGreenText, TalvikUtil::PercentageText(_chippingData->percentHitGreen20));
    SetLabel(_longOfGreenText, TalvikUtil::PercentageText(_chippingData->percentHitGreen20Plus));
    if (engine::GameObject* chart = ChartObject.get()) origin = chart->transform()->position();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Exception parsing JSON : ") + e.what());
    co_return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    // The record stays with the chart; a later fill replaces it only after this one stopped.
    const std::optional<ClubTrackingChippingShotDetail>& chip = _chippingData->shotOrientationDetail[i];
    const std::string lie = chip ? chip->endingLieType : std::string();
    if (chip && lie == "Green") {
      engine::Log::Info("### Chipping - AddDataPoints endingLieType is GREEN. Plotting shot :" + std::to_string(i + 1));
      PlacePoint(i, HitDataPointTemplate, origin + Direction(chip->offsetAngle) * RadiusOf(chip->remainingDistance));
    } else {
      engine::Log::Info("### Chipping - AddDataPoints INVALID Shot. endingLieType is !GREEN. lieType = " + lie);
    }
    // Skipped shots also use up a frame, so n shots take n waits.
    co_await engine::NextFrame();
  }
}

}  // namespace Talvik::GameModes::ClubTrack
