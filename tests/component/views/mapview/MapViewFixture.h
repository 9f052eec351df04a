#pragma once

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/shared/util/TLog.h"
#include "src/views/mapview/MapView.h"

namespace Talvik::Test {

// A 500 x 1000 screen whose canvas holds the map image over all of it (pivot in the middle),
// with no snapshot in the scene: the main snapshot's orthographic size reads 500.
class MapViewTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::SceneManager::RegisterScene("Map", [](engine::Scene&) {});
    ASSERT_TRUE(engine::Runtime::Start("Map"));
    engine::Screen::SetSize(500, 1000, 0);
    canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    canvas->UpdateRootRect();
    map = MakeMap("Map");
  }
  void TearDown() override {
    ComponentTest::TearDown();
    engine::Screen::Reset();
    Shared::TLog::SetActiveLevel(Shared::LoggingLevel::Debug);
  }
  // The map image, fields set before it wakes; `extra` adds components first.
  template <class Extra = int>
  Features::MapView::MapView* MakeMap(const char* name, Extra extra = 0) {
    engine::GameObject* go = engine::GameObject::Create(name, canvas->transform());
    go->SetActive(false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<engine::Image>();
    auto* view = go->AddComponent<Features::MapView::MapView>();
    view->_sourceMaterial = std::make_shared<engine::Material>("Talvik/MapView/Map");
    if constexpr (!std::is_same_v<Extra, int>) extra(*go);
    go->SetActive(true);
    return view;
  }
  static void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
  }

  engine::Canvas* canvas = nullptr;
  Features::MapView::MapView* map = nullptr;
};

}  // namespace Talvik::Test
