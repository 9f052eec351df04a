/*
 * Flips the active flag of named scene objects, on a button click or a text message. Both routes
 * meet in the same methods; a message first looks its button up by name. The four scene parts
 * share Toggle, each with its own cached reference, while the menu itself is looked up among the
 * children at every click. No separate on/off state is kept: the object's own flag is read each
 * time.
 */
#include "src/devtools/DevFeatureToggler.h"

#include "engine/core/MessageTable.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "src/views/snapshot/GreenVisualizations.h"

namespace Talvik::Developer {
namespace {

void Recolour(engine::Button* button, const engine::Color& colour) {
  // The colour goes to the Image beside the Button on the same object; with no button or no Image
  // nothing is recoloured.
  if (auto* image = button ? button->GetComponent<engine::Image>() : nullptr) image->SetColor(colour);
}

}  // namespace

void DevFeatureToggler::ToggleFeatureMenu(engine::Button* button) {
  engine::Transform* menu = transform()->Find(MenuName);
  if (!menu) return;
  engine::GameObject* menuObject = menu->gameObject();
  // Read before the flip: a menu that was open leaves its button at alpha 0.25, one that was
  // closed makes it opaque white.
  const bool open = menuObject->activeSelf();
  Recolour(button, open ? clear : engine::Color(1, 1, 1, 1));
  menuObject->SetActive(!open);
}

void DevFeatureToggler::ToggleTrees(engine::Button* button) { Toggle(trees, TreesName, button); }
void DevFeatureToggler::ToggleGrass(engine::Button* button) { Toggle(grass, GrassName, button); }
void DevFeatureToggler::ToggleBushes(engine::Button* button) { Toggle(bushes, BushesName, button); }
void DevFeatureToggler::TogglePostProcessing(engine::Button* button) {
  Toggle(postProcessing, PostProcessingName, button);
}

void DevFeatureToggler::IterateGreenVis() {
  if (auto* greens = engine::FindObjectOfType<Features::MapView::GreenVisualizations>()) greens->IterateVisualizations();
}

void DevFeatureToggler::Toggle(engine::Ref<engine::GameObject>& cached, const char* name, engine::Button* button) {
  if (!cached) cached.Reset(engine::GameObject::Find(name));
  // A part not found leaves the button's colour alone, and since the cache stays empty, the next
  // click searches again.
  if (!cached) return;
  const bool on = !cached->activeSelf();
  cached->SetActive(on);
  Recolour(button, on ? active : inactive);
}

engine::Button* DevFeatureToggler::NamedButton(const std::string& name) {
  engine::GameObject* go = name.empty() ? nullptr : engine::GameObject::Find(name);
  return go ? go->GetComponent<engine::Button>() : nullptr;
}

const engine::MessageTable* DevFeatureToggler::Messages() const {
  using T = DevFeatureToggler;
  static const auto table = engine::MessageTable::Of<T>({
      {"ToggleFeatureMenu", &T::ToggleFeatureMenuMessage},
      {"ToggleTrees", &T::ToggleTreesMessage},
      {"ToggleGrass", &T::ToggleGrassMessage},
      {"ToggleBushes", &T::ToggleBushesMessage},
      {"TogglePostProcessing", &T::TogglePostProcessingMessage},
      {"IterateGreenVis", &T::IterateGreenVis},
  });
  return &table;
}

}  // namespace Talvik::Developer
