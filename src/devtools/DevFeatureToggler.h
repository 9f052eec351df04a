#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"

namespace Talvik::Developer {

// A developer menu that switches heavy parts of the scene on and off (trees, GPU grass, bushes,
// post-processing) and steps the green's visualization; each switch's button shows by its colour
// whether its part is on. The menu is the child "FeatureToggleMenu" of the toggler's object.
class DevFeatureToggler : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Developer.DevFeatureToggler")
 public:
  static constexpr const char* MenuName = "FeatureToggleMenu";
  static constexpr const char* TreesName = "Trees";
  static constexpr const char* GrassName = "Grass (GPU Instances)";
  static constexpr const char* BushesName = "Bushes";
  static constexpr const char* PostProcessingName = "PostProcessVolume";
  static constexpr engine::Color inactive{0.8f, 0.2f, 0.13f, 1};
  static constexpr engine::Color active{0.2f, 0.8f, 0.13f, 1};
  static constexpr engine::Color clear{1, 1, 1, 0.25f};

  // Bound to the menu's buttons; `button` (may be none) is the one clicked, recoloured.
  void ToggleFeatureMenu(engine::Button* button);
  void ToggleTrees(engine::Button* button);
  void ToggleGrass(engine::Button* button);
  void ToggleBushes(engine::Button* button);
  void TogglePostProcessing(engine::Button* button);
  void IterateGreenVis();

  // "send DevFeatureToggler ToggleTrees BUTTON": BUTTON names the (active) button object to
  // recolour; an unknown or empty name toggles without recolouring.
  const engine::MessageTable* Messages() const override;

 private:
  // Finds the part once and keeps it: a part switched off is no longer found by name.
  void Toggle(engine::Ref<engine::GameObject>& cached, const char* name, engine::Button* button);
  static engine::Button* NamedButton(const std::string& name);
  void ToggleFeatureMenuMessage(const std::string& button) { ToggleFeatureMenu(NamedButton(button)); }
  void ToggleTreesMessage(const std::string& button) { ToggleTrees(NamedButton(button)); }
  void ToggleGrassMessage(const std::string& button) { ToggleGrass(NamedButton(button)); }
  void ToggleBushesMessage(const std::string& button) { ToggleBushes(NamedButton(button)); }
  void TogglePostProcessingMessage(const std::string& button) { TogglePostProcessing(NamedButton(button)); }

  engine::Ref<engine::GameObject> trees;
  engine::Ref<engine::GameObject> grass;
  engine::Ref<engine::GameObject> bushes;
  engine::Ref<engine::GameObject> postProcessing;
};

}  // namespace Talvik::Developer
