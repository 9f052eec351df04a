#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/JsonField.h"
#include "engine/math/Vector3.h"
#include "src/ballflight/sim/DriveShotConditions.h"
#include "src/shared/records/FullPuttDataDTO.h"

namespace Talvik::Developer {

// One developer log line of a played shot: where it was hit from, at what and in which air.
struct ShotLogEntry {
  std::int32_t globalId = 0;
  std::int32_t holeNumber = 0;
  std::optional<std::string> ballPosition;
  std::optional<std::string> targetPosition;
  float airDensity = 0;
  std::optional<std::string> windVelocity_mps;

  virtual ~ShotLogEntry() = default;
  // The entry as one line of compact JSON.
  virtual std::string GetLog() const;

  // "x, y, z": each the shortest text that reads back to the same float, always with '.'.
  static std::string VectorText(const engine::Vector3& v);
  // The first three ','-separated parts, trimmed, as decimals; none when fewer parts or one
  // is no number.
  static std::optional<engine::Vector3> ParseVectorText(std::string_view text);

  TALVIK_JSON_FIELDS(ShotLogEntry, globalId, holeNumber, ballPosition, targetPosition, airDensity, windVelocity_mps)
};

struct LaunchLogEntry : ShotLogEntry {
  float ballSpeed_mps = 0;
  float targetHeading_deg = 0;
  float targetHeading_distance = 0;
  float relativeHeading_deg = 0;
  float elevationAngle_deg = 0;
  float spinAxis_deg = 0;
  float totalSpin_rpm = 0;

  LaunchLogEntry() = default;
  explicit LaunchLogEntry(const Features::ShotSim::DriveShotConditions& conditions);
  std::string GetLog() const override;

  // The launch values first, then the shot's place and air.
  static constexpr auto JsonFields() {
    using E = LaunchLogEntry;
    return engine::JsonFields(
        engine::JsonField("ballSpeed_mps", &E::ballSpeed_mps), engine::JsonField("targetHeading_deg", &E::targetHeading_deg),
        engine::JsonField("targetHeading_distance", &E::targetHeading_distance),
        engine::JsonField("relativeHeading_deg", &E::relativeHeading_deg),
        engine::JsonField("elevationAngle_deg", &E::elevationAngle_deg), engine::JsonField("spinAxis_deg", &E::spinAxis_deg),
        engine::JsonField("totalSpin_rpm", &E::totalSpin_rpm), engine::JsonField("globalId", &E::globalId),
        engine::JsonField("holeNumber", &E::holeNumber), engine::JsonField("ballPosition", &E::ballPosition),
        engine::JsonField("targetPosition", &E::targetPosition), engine::JsonField("airDensity", &E::airDensity),
        engine::JsonField("windVelocity_mps", &E::windVelocity_mps));
  }
};

struct PuttLogEntry : ShotLogEntry {
  float launchAngle = 0;
  float launchDirection = 0;
  float ballSpeed = 0;

  PuttLogEntry() = default;
  explicit PuttLogEntry(const Shared::FullPuttDataDTO& putt);
  std::string GetLog() const override;

  TALVIK_JSON_FIELDS_WITH_BASE(PuttLogEntry, ShotLogEntry, launchAngle, launchDirection, ballSpeed)
};

}  // namespace Talvik::Developer
