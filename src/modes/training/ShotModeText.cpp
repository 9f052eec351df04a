/*
 * Switches one of two labels on and the other off, then restarts the inherited show-and-hide run.
 */
#include "src/modes/training/ShotModeText.h"

namespace Talvik::GameModes::GolfSim {

void ShotModeText::ShowShotModeText(bool nowPutting) {
  if (engine::GameObject* putting = _puttingText.get()) putting->SetActive(nowPutting);
  if (engine::GameObject* chipping = _chippingText.get()) chipping->SetActive(!nowPutting);
  RestartShowAndHideCoroutines();
}

}  // namespace Talvik::GameModes::GolfSim
