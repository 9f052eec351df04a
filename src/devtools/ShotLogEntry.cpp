/*
 * Builds the log entries for played shots and turns them into text. The constructors copy launch
 * or putt values out of the shot records, and whatever a record lacks keeps its zero default.
 * GetLog then writes the entry's field list as JSON, while positions and wind travel as text made
 * by VectorText and read back by ParseVectorText.
 */
#include "src/devtools/ShotLogEntry.h"

#include <charconv>
#include <cmath>

#include "engine/io/JsonNumberText.h"
#include "engine/io/JsonWriter.h"

namespace Talvik::Developer {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Component(float v) {
  // Non-finite components have no JSON number text; they read back the same way.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return engine::JsonNumberText::Float(v);
}

// Accepts the text only if all of it is one number: "1.5" passes, "1.5m" fails because parsing
// stops at the m, and "1e50" fails as out of range for a float. The leading plus is removed first
// because std::from_chars does not accept one.
std::optional<float> Decimal(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ShotLogEntry::GetLog() const { return engine::JsonWriter::Write(*this); }

std::string ShotLogEntry::VectorText(const engine::Vector3& v) {
  return Component(v.x) + ", " + Component(v.y) + ", " + Component(v.z);
}

std::optional<engine::Vector3> ShotLogEntry::ParseVectorText(std::string_view text) {
  float parts[3];
  for (int i = 0; i < 3; ++i) {
    // For "1, 2, 3" the rounds see "1", " 2" and " 3". The last part may lack a comma, and substr
    // with npos then takes the whole rest.
    const auto comma = text.find(',');
    if (comma == std::string_view::npos && i < 2) return std::nullopt;
    const auto value = Decimal(Trim(text.substr(0, comma)));
    if (!value) return std::nullopt;
    parts[i] = *value;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return engine::Vector3(parts[0], parts[1], parts[2]);
}

LaunchLogEntry::LaunchLogEntry(const Features::ShotSim::DriveShotConditions& conditions) {
  // Hit data and launch data are tested separately, so an entry can carry one without the other.
  if (const auto* hit = conditions.HitData()) {
    ballSpeed_mps = hit->BallSpeed_mps;
    targetHeading_deg = hit->TargetHeading_deg;
    targetHeading_distance = hit->TargetHeading_distance;
    relativeHeading_deg = hit->RelativeHeading_deg;
    elevationAngle_deg = hit->ElevationAngle_deg;
  }
  if (conditions.LaunchData) {
    spinAxis_deg = conditions.LaunchData->SpinAxis_deg;
    totalSpin_rpm = conditions.LaunchData->SpinRate_rpm;
  }
}

// The override is needed although its body matches the base: JsonFields is static, so the type of
// *this here selects the longer field list.
std::string LaunchLogEntry::GetLog() const { return engine::JsonWriter::Write(*this); }

PuttLogEntry::PuttLogEntry(const Shared::FullPuttDataDTO& putt) {
  if (putt.puttDataDTO) {
    launchAngle = putt.puttDataDTO->launchAngle;
    launchDirection = putt.puttDataDTO->launchDirection;
    ballSpeed = putt.puttDataDTO->ballSpeed;
  }
}

std::string PuttLogEntry::GetLog() const { return engine::JsonWriter::Write(*this); }

}  // namespace Talvik::Developer
