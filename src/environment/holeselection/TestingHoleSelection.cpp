/*
 * Runs a test scene that shows a mock course in the hole list and loads its current hole. Start
 * parses the course, fills the table and asks the map provider for the hole. Choosing another hole
 * stores its number in a static field and reloads the scene, so the next Start picks it up.
 */
#include "src/environment/holeselection/TestingHoleSelection.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/ui/SplashScreen.h"
#include "src/shared/ui/UITraits.h"

namespace Talvik::Features::HoleSelection::Test {

void TestingHoleSelection::OnEnable() {
  if (!_holeMapChannel) return;
  // The token is kept so that OnDisable can remove exactly this listener.
  _finished = _holeMapChannel->OnLoadHoleMapFinished.Add(this, [] {
    if (auto* splash = UI::SplashScreenManager::Instance()) splash->HideSplashScreen(true);
  });
}

void TestingHoleSelection::OnDisable() {
  if (_holeMapChannel) _holeMapChannel->OnLoadHoleMapFinished.Remove(_finished);
}

std::vector<Shared::HoleInfo> TestingHoleSelection::ParseMockCourse() const {
  std::vector<Shared::HoleInfo> holes;
  try {
    auto j = nlohmann::json::parse(_mockData);
    // A missing field gets its default, but a missing "holes" key or an entry of the wrong kind
    // throws. Holes read before the error are still returned: if the third entry is bad, the first
    // two remain.
    for (const auto& h : j.at("holes"))
      holes.emplace_back(h.value("holeNumber", 0), h.value("par", 0), h.value("url", std::string()));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("TestingHoleSelection: the mock course cannot be read: ") + e.what());
  }
  return holes;
}

void TestingHoleSelection::Start() {
  // The static flag outlives a scene reload, so the configured start hole applies once and later
  // runs keep the chosen number.
  if (!_loaded) {
    _currentHoleNumber = _startHoleNumber;
    _loaded = true;
  }
  _holeInfos = ParseMockCourse();
  auto dataSource = std::make_shared<DefaultHoleSelectionDataSource>(-1, _holeInfos, 1, _currentHoleNumber, std::nullopt);
  if (_table) {
    _table->OnHoleSelected.Add(this, [this](int index, const std::optional<HoleSelectionInfo>& info) {
      OnHoleSelected(index, info);
    });
    _table->SetDataSource(dataSource);
  }
  for (const auto& hole : _holeInfos)
    if (hole.HoleNumber() == _currentHoleNumber) {
      if (auto* map = HoleMap::HoleMapProvider::Instance()) map->LoadHole(hole.Url());
      break;
    }
}

void TestingHoleSelection::OnHoleSelected(int index, const std::optional<HoleSelectionInfo>&) {
  // Captures the index alone, not this component, because the splash screen may run it later. The
  // number is stored before the scene loads, since the new Start reads it; index 4 gives hole 5.
  auto reload = [index] {
    _currentHoleNumber = index + 1;
    if (auto* scene = engine::SceneManager::GetActiveScene()) engine::SceneManager::LoadScene(scene->name());
  };
  if (auto* splash = UI::SplashScreenManager::Instance()) splash->ShowSplashScreen(false, reload);
  else reload();
}

void TestingHoleSelection::LightMode() { Shared::UITraits::UpdateColorMode(Shared::UIColorMode::Light); }
void TestingHoleSelection::DarkMode() { Shared::UITraits::UpdateColorMode(Shared::UIColorMode::Dark); }

}  // namespace Talvik::Features::HoleSelection::Test
