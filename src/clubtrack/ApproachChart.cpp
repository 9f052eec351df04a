/*
 * Parses approach statistics from JSON and writes them as percentages onto the chart's labels.
 * Initialize is the entry point: it logs and drops empty text, and catches whatever
 * UpdateApproachStats throws, so a bad message does not reach the caller as a standard exception.
 * The usingClubTrack flag in the data selects which hit figures are shown.
 */
#include "src/clubtrack/ApproachChart.h"

#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/JsonReader.h"
#include "engine/ui/TextMesh.h"
#include "src/clubtrack/TalvikUtil.h"

namespace Talvik::GameModes::ClubTrack {

void SetLabel(const engine::Ref<engine::TextMesh>& label, const std::string& text) {
  if (engine::TextMesh* mesh = label.get()) mesh->SetText(text);
}

void ApproachChart::Initialize(const std::string& json) {
  if (json.empty()) {
    engine::Log::Info("ApproachChart Initialize : json problems...Calling Initialize() : looks like json is empty? json = \n" + json);
    return;
  }
  try {
    UpdateApproachStats(json);
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("ApproachChart Exception parsing JSON : ") + e.what());
  }
}

void ApproachChart::UpdateApproachStats(const std::string& json) {
  // Read into a local first, so a message that yields no data throws before the stored data or any
  // label changes.
  std::optional<ClubTrackingApproachData> data = engine::JsonReader::Read<ClubTrackingApproachData>(json);
  if (!data) throw std::invalid_argument("Object reference not set to an instance of an object.");
  _approachData = std::move(data);
  const ClubTrackingApproachData& d = *_approachData;
  engine::Log::Info(std::string("ApproachChart usingClubTrack (virtual round branch)? = ") + (d.usingClubTrack ? "True" : "False"));
  if (d.usingClubTrack) {
    // This label serves both layouts: the first closeness figure here, the overall hit percentage
    // in the other branch.
    SetLabel(_hitGreenText, TalvikUtil::PercentageText(d.percentHitGreen10));
    SetLabel(_middleOfGreenText, TalvikUtil::PercentageText(d.percentHitGreen20));
    SetLabel(_longOfGreenText, TalvikUtil::PercentageText(d.percentHitGreen20Plus));
  } else {
    // The middle and long labels are not rewritten here and keep their earlier text, which is why
    // their visibility is set from the flag below.
    SetLabel(_hitGreenText, TalvikUtil::PercentageText(d.percentHitGreen));
  }
  // Shown exactly in the club-track layout: an overall message followed by a club-track one
  // must not leave the closeness labels hidden.
  if (engine::GameObject* hide = _hide4NonClubTrack.get()) hide->SetActive(d.usingClubTrack);
  // The four miss figures are written in both layouts.
  SetLabel(_missedGreenShortText, TalvikUtil::PercentageText(d.percentShortOfGreen));
  SetLabel(_missedGreenLongText, TalvikUtil::PercentageText(d.percentLongOfGreen));
  SetLabel(_missedGreenLeftText, TalvikUtil::PercentageText(d.percentLeftOfGreen));
  SetLabel(_missedGreenRightText, TalvikUtil::PercentageText(d.percentRightOfGreen));
}

}  // namespace Talvik::GameModes::ClubTrack
