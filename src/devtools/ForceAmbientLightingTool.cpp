/*
 * Pushes the chosen preset into the ambient probe when the component awakes, is enabled or starts,
 * and on the "Apply" message; without a preset nothing changes.
 */
#include "src/devtools/ForceAmbientLightingTool.h"

#include "engine/core/MessageTable.h"

namespace Talvik::Features::HoleMap::Dev {

void ForceAmbientLightingTool::Apply() {
  if (_ambientLighting) AmbientLightingOverride::ApplyToAmbientProbe(*_ambientLighting);
}

const engine::MessageTable* ForceAmbientLightingTool::Messages() const {
  static const auto table = engine::MessageTable::Of<ForceAmbientLightingTool>({{"Apply", &ForceAmbientLightingTool::Apply}});
  return &table;
}

}  // namespace Talvik::Features::HoleMap::Dev
