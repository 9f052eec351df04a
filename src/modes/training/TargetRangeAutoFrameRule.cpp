/*
 * Supplies the map view with the points to frame and the direction that should be up, from the
 * targeter model and the shot list.
 */
#include "src/modes/training/TargetRangeAutoFrameRule.h"

#include "src/modes/training/ShotDataManager.h"

namespace Talvik::GameModes::TargetRange {

void TargetRangeAutoFrameRule::Start() {
  _model = engine::Ref<Features::Targeting::ShotTargeterModel>(engine::FindObjectOfType<Features::Targeting::ShotTargeterModel>());
}

std::vector<engine::Vector3> TargetRangeAutoFrameRule::GetFramingPoints(engine::Vector3& idealUp) {
  Features::Targeting::ShotTargeterModel* model = _model.get();
  if (!model) return {};
  // Up runs from player to pin. Without a model the method returns earlier and leaves the caller's
  // value untouched.
  idealUp = model->PinPosition() - model->PlayerPosition();
  std::vector<engine::Vector3> points;
  if (auto* shots = Training::ShotDataManager::Instance())
    for (const auto& shot : shots->Shots()) points.push_back(shot->StopPosition());
  // Also used when there is no shot list at all.
  if (points.empty()) points = {model->PlayerPosition(), model->TargetPosition(), model->PinPosition()};
  return points;
}

}  // namespace Talvik::GameModes::TargetRange
