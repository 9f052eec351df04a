/*
 * Copies the component's fields into the global shader values and the render settings on each
 * Update, so a changed field or a shadow toggle shows at the next Update with no further call. The
 * scoring rings work differently: their flag is pushed only from ToggleRings.
 */
#include "src/devtools/BakedHoleManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MessageTable.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "src/shared/render/ShaderGlobalsUtil.h"

namespace Talvik::Features::HoleMap::Dev {

using Shared::ShaderGlobalsUtil;

void BakedHoleManager::Awake() {
  // One pixel with all four channels zero stands in for both baked textures while shadows are off.
  auto black = std::make_shared<engine::Texture2D>(1, 1);
  black->SetName("Black");
  black->SetPixel(0, 0, engine::Color(0, 0, 0, 0));
  black->Apply();
  _black = black;
}

void BakedHoleManager::Update() {
  ShaderGlobalsUtil::SetShadowTextureFar(_shadowsEnabled ? _farShadows : _black);
  ShaderGlobalsUtil::SetShadowTextureNear(_shadowsEnabled ? _nearShadows : _black);
  engine::RenderSettings::skybox = _skybox;
  // The angle becomes a vector in the first two components: 0 degrees gives (0, 1) and the default
  // 120 gives about (-0.87, -0.5).
  const float theta = _windDirection * engine::Mathf::Deg2Rad;
  ShaderGlobalsUtil::SetWindProperties(engine::Vector4(-std::sin(theta), std::cos(theta), 0, 0), _windSpeed,
                                       WindMovementSpeed, WindMovementScale, WindMovementAmplitude,
                                       WindDirectionalAmplitude, 0.0f, 0.0f);
}

// The loop returns at the first match, so of two children sharing a name only the first flips.
void BakedHoleManager::ToggleGO(const std::string& name) {
  for (const auto& child : gameObject()->Children())
    if (child->name() == name) {
      child->SetActive(!child->activeSelf());
      return;
    }
}

void BakedHoleManager::ToggleRings() {
  _ringsEnabled = !_ringsEnabled;
  ShaderGlobalsUtil::SetScoringRingsEnabled(_ringsEnabled);
}

const engine::MessageTable* BakedHoleManager::Messages() const {
  static const auto table = engine::MessageTable::Of<BakedHoleManager>({
      {"ToggleGO", &BakedHoleManager::ToggleGO},
      {"ToggleShadows", &BakedHoleManager::ToggleShadows},
      {"ToggleRings", &BakedHoleManager::ToggleRings},
  });
  return &table;
}

}  // namespace Talvik::Features::HoleMap::Dev
