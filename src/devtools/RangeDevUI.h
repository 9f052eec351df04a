#pragma once

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/EventSystem.h"
#include "src/devtools/SharedDevUI.h"
#include "src/modes/distancerange/DistanceRangeGameManager.h"
#include "src/modes/training/TargetRangeGameManager.h"

namespace Talvik::Developer {

// The developer panel of a practice range: the shared panel, which also keeps the range's game
// manager (the first of the scene when the panel is made) and warns once more on an empty click.
template <class GameManager>
class RangeDevUI : public SharedDevUI {
 public:
  GameManager* GameManagerOfScene() const { return _gameManager.get(); }

  void OnDevUIButtonClicked() override {
    SharedDevUI::OnDevUIButtonClicked();
    if (!engine::EventSystem::currentSelectedGameObject()) engine::Log::Warning("No button was clicked.");
  }

 protected:
  void Awake() override {
    SharedDevUI::Awake();
    _gameManager.Reset(engine::FindObjectOfType<GameManager>());
  }

 private:
  engine::Ref<GameManager> _gameManager;
};

class DistanceRangeDevUI final : public RangeDevUI<GameModes::DistanceRange::DistanceRangeGameManager> {
  TALVIK_TYPE("Talvik.Developer.DistanceRangeDevUI")
};

class TargetRangeDevUI final : public RangeDevUI<GameModes::TargetRange::TargetRangeGameManager> {
  TALVIK_TYPE("Talvik.Developer.TargetRangeDevUI")
};

}  // namespace Talvik::Developer
