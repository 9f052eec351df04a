#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "src/environment/holemap/HoleMapChannelSO.h"
#include "src/environment/holeselection/HoleSelectionTable.h"
#include "src/shared/settings/HoleInfo.h"

namespace Talvik::Features::HoleSelection {

// A scene component that prepares the data source of a hole list.
class InitializeHoleSelection : public engine::Behaviour {
 public:
  virtual std::shared_ptr<IHoleSelectionDataSource> GetDataSource() = 0;
};

}  // namespace Talvik::Features::HoleSelection

namespace Talvik::Features::HoleSelection::Test {

// The hole-list test harness: loads the current hole of a mock course and, through the list,
// any other after a scene reload.
class TestingHoleSelection : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleSelection.Test.TestingHoleSelection")
 public:
  std::shared_ptr<HoleMap::HoleMapChannelSO> _holeMapChannel;
  std::string _mockData;  // the mock course's JSON text
  std::int32_t _startHoleNumber = 1;
  bool _showGUIButtons = true;
  // The list the harness shows its course in (scene data of the test scene).
  engine::Ref<HoleSelectionTable> _table;

  void OnHoleSelected(int index, const std::optional<HoleSelectionInfo>& info);
  static std::int32_t currentHoleNumber() { return _currentHoleNumber; }
  // A fresh process (tests).
  static void ResetForTest() { _loaded = false, _currentHoleNumber = 0; }
  // The two colour-mode buttons.
  static void LightMode();
  static void DarkMode();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::vector<Shared::HoleInfo> ParseMockCourse() const;
  std::vector<Shared::HoleInfo> _holeInfos;
  engine::EventToken _finished;
  static inline std::int32_t _currentHoleNumber = 0;
  static inline bool _loaded = false;
};

}  // namespace Talvik::Features::HoleSelection::Test
