/*
 * Rebuilds a grid of testers from a template: old children are destroyed, the grid's corner is
 * worked out, then each cell is instantiated, named and given its tag and power. It runs from
 * Start when spawnOnStart is set and again on each BuildBoard message, replacing the whole board.
 * The tag list starts as the tester's own.
 */
#include "src/devtools/DivotShowcaseSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageTable.h"
#include "engine/core/Transform.h"
#include "src/devtools/DivotMaterialColorTester.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Features::Effects::Dev {

DivotShowcaseSpawner::DivotShowcaseSpawner()
    : surfaceTags(DivotMaterialColorTester::SurfaceTags.begin(), DivotMaterialColorTester::SurfaceTags.end()) {}

void DivotShowcaseSpawner::Start() {
  if (spawnOnStart) BuildBoard();
}

std::string DivotShowcaseSpawner::TesterName(const std::string& tag, float hitPower) {
  return "Tester_" + tag + "_HP" + Shared::NumberText::Fixed(hitPower, 1);
}

void DivotShowcaseSpawner::BuildBoard() {
  // Checked before anything is destroyed, so a missing template leaves the present board standing.
  if (!testerPrefab) {
    engine::Log::Error("[DivotShowcaseSpawner] The tester template (testerPrefab) is not assigned.");
    return;
  }
  // Children go at once: the new testers take the same names.
  std::vector<engine::GameObject*> old;
  // Gathered first, so that destroying a child does not disturb the list being walked. Every child
  // goes, not only testers.
  for (const auto& child : gameObject()->Children()) old.push_back(child.get());
  for (engine::GameObject* child : old) engine::Object::DestroyImmediate(child);

  // An empty list still counts as one row or column; its cells then get an empty tag or a power of
  // 0.
  const int rows = std::max<int>(1, static_cast<int>(surfaceTags.size()));
  const int columns = std::max<int>(1, static_cast<int>(hitPowers.size()));
  engine::Vector3 origin = transform()->position() + startOffset;
  if (centerGridOnSpawner) {
    // Moves the corner back by half the grid's width and depth: 3 columns and 12 rows at spacing 3
    // shift it by 3 in x and 16.5 in z.
    origin.x -= spacingX * static_cast<float>(columns - 1) / 2.0f;
    origin.z -= spacingZ * static_cast<float>(rows - 1) / 2.0f;
  }
  for (int i = 0; i < rows; ++i) {
    const std::string tag = i < static_cast<int>(surfaceTags.size()) ? surfaceTags[static_cast<std::size_t>(i)] : "";
    for (int j = 0; j < columns; ++j) {
      const float power = j < static_cast<int>(hitPowers.size()) ? hitPowers[static_cast<std::size_t>(j)] : 0.0f;
      const engine::Vector3 at = origin + engine::Vector3(spacingX * static_cast<float>(j), 0, spacingZ * static_cast<float>(i));
      engine::GameObject* go = engine::Instantiate(testerPrefab, at, engine::Quaternion::identity(), transform());
      go->SetName(TesterName(tag, power));
      if (auto* tester = go->GetComponent<DivotMaterialColorTester>()) tester->SetSurfaceAndPreview(tag, previewIndex, power);
    }
  }
}

const engine::MessageTable* DivotShowcaseSpawner::Messages() const {
  static const auto table = engine::MessageTable::Of<DivotShowcaseSpawner>({{"BuildBoard", &DivotShowcaseSpawner::BuildBoard}});
  return &table;
}

}  // namespace Talvik::Features::Effects::Dev
