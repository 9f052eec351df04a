#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/math/Vector3.h"

namespace Talvik::Features::Effects::Dev {

// Lays out a board of divot testers: a row per surface tag, a column per hit power.
class DivotShowcaseSpawner : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.Dev.DivotShowcaseSpawner")
 public:
  // Scene data. The template's root carries a DivotMaterialColorTester.
  engine::PrefabRef testerPrefab;
  std::vector<std::string> surfaceTags;
  std::vector<float> hitPowers{0.0f, 0.5f, 1.0f};
  float spacingX = 3.0f;
  float spacingZ = 3.0f;
  engine::Vector3 startOffset;
  bool centerGridOnSpawner = true;
  int previewIndex = 0;
  bool spawnOnStart = true;

  DivotShowcaseSpawner();

  void BuildBoard();
  // "Tester_{tag}_HP{hitPower:0.0}".
  static std::string TesterName(const std::string& tag, float hitPower);

  const engine::MessageTable* Messages() const override;

 protected:
  void Start() override;
};

}  // namespace Talvik::Features::Effects::Dev
