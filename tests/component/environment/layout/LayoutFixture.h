/*
 * Builds the dogleg lines, pins and tee boxes that the layout tests share, each on its own object
 * and with its prefab already assigned. The components come back uninitialized: a test first fills
 * a hole record, then calls Initialize. Pins take the initialized lines instead of the record, so
 * lines come first.
 */
#pragma once

#include <vector>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/layout/DoglegLine.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"

namespace Talvik::Test {

using Features::HoleMap::DoglegInfo;
using Features::HoleMap::HoleInfo;

// Layout components built the way the range scenes build them.
class LayoutTest : public ComponentTest {
 protected:
  // An empty object is enough, since the tests look at the points' transforms.
  static engine::PrefabRef PointTemplate() { return engine::MakePrefab("Point", [](engine::GameObject&) {}); }
  static engine::PrefabRef LineTemplate() {
    // The point prefab is set while the line is being built, so a line made from this template can
    // create its points as soon as it is initialized.
    return engine::MakePrefab("DoglegLine", [](engine::GameObject& root) {
      root.AddComponent<Features::HoleMap::DoglegLine>()->_doglegPointPrefab = PointTemplate();
    });
  }

  Features::HoleMap::DoglegLines* MakeLines() {
    auto* lines = engine::GameObject::Create("DoglegLines")->AddComponent<Features::HoleMap::DoglegLines>();
    lines->_doglegLinePrefab = LineTemplate();
    return lines;
  }
  Features::HoleMap::Pins* MakePins() {
    auto* pins = engine::GameObject::Create("Pins")->AddComponent<Features::HoleMap::Pins>();
    pins->_pinPrefab = PointTemplate();
    return pins;
  }
  Features::HoleMap::TeeBoxes* MakeTeeBoxes() {
    auto* tees = engine::GameObject::Create("TeeBoxes")->AddComponent<Features::HoleMap::TeeBoxes>();
    tees->_teeboxPointPrefab = PointTemplate();
    return tees;
  }

  static DoglegInfo Dogleg(std::int64_t id, std::vector<engine::Vector2> points) {
    DoglegInfo d;
    d.GlobalId = id;
    d.DoglegPoints = std::move(points);
    return d;
  }
};

}  // namespace Talvik::Test
