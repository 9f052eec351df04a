/*
 * Create copies a shot's simulated positions into a line and picks the colour from its club, while
 * the two hex methods carry that colour to and from text for storage. The points are copies, so
 * the line does not depend on the simulation afterwards.
 */
#include "src/modes/training/TrainingModeShotLine.h"

#include "engine/core/Log.h"
#include "engine/math/ColorUtility.h"
#include "src/modes/training/TrainingModeShot.h"
#include "src/shared/settings/Extensions.h"
#include "src/shared/settings/GolfClubEnumUtils.h"

namespace Talvik::GameModes::Training {

std::string TrainingModeShotLine::ColorHex() const { return engine::ColorUtility::ToHtmlStringRGBA(Color); }

void TrainingModeShotLine::SetColorHex(const std::string& hex) {
  // Parsing into a copy and assigning only on success means bad text cannot leave Color half
  // changed.
  engine::Color parsed = Color;
  if (engine::ColorUtility::TryParseHtmlString("#" + hex, parsed)) Color = parsed;
}

std::shared_ptr<TrainingModeShotLine> TrainingModeShotLine::Create(const TrainingModeShot& shot) {
  std::vector<engine::Vector3> points;
  if (shot.Simulation) {
    points.reserve(shot.Simulation->Snapshots.size());
    for (const auto& snapshot : shot.Simulation->Snapshots) points.push_back(snapshot.Position);
  } else {
    engine::Log::Info("Creating training mode shot line with null simulation.");
  }
  // The colour comes from the record, not the simulation, so a line without points still gets one.
  const engine::Color color =
      Shared::Extensions::GetClubColor(Shared::GolfClubEnumUtils::GetClubFromId(shot.Data().clubTypeId));
  return std::make_shared<TrainingModeShotLine>(std::move(points), color);
}

}  // namespace Talvik::GameModes::Training
