/*
 * Builds the four layout objects as siblings and hands back one component from each. Each marker
 * template goes into its component's field before the provider joins the same object, and a null
 * parent leaves the objects without one.
 */
#include "src/scenes/HoleLayout.h"

#include "engine/core/GameObject.h"

namespace Talvik::Scenes {
namespace {

using engine::GameObject;

GameObject* Child(const char* name, engine::Transform* parent) {
  return parent ? GameObject::Create(name, parent) : GameObject::Create(name);
}

engine::PrefabRef MarkerTemplate(const char* name) { return engine::MakePrefab(name, [](GameObject&) {}); }

}  // namespace

HoleLayout BuildHoleLayout(engine::Transform* parent) {
  using namespace Features::HoleMap;
  HoleLayout layout;

  GameObject* lines = Child("DoglegLines", parent);
  layout.doglegLines = lines->AddComponent<DoglegLines>();
  // Templates nest here: the callback for a line puts the point template on that line's own
  // component, so the outer DoglegLines only holds the line template.
  layout.doglegLines->_doglegLinePrefab = engine::MakePrefab("DoglegLine", [](GameObject& root) {
    root.AddComponent<DoglegLine>()->_doglegPointPrefab = MarkerTemplate("DoglegPoint");
  });
  lines->AddComponent<Scripts::DoglegLinesProvider>();

  GameObject* tees = Child("TeeBoxes", parent);
  layout.teeBoxes = tees->AddComponent<TeeBoxes>();
  layout.teeBoxes->_teeboxPointPrefab = MarkerTemplate("TeeBoxPoint");
  tees->AddComponent<Scripts::TeeBoxesProvider>();

  GameObject* pins = Child("Pins", parent);
  layout.pins = pins->AddComponent<Pins>();
  layout.pins->_pinPrefab = MarkerTemplate("Pin");
  pins->AddComponent<PinsProvider>();

  layout.backplate = Child("Backplate", parent)->AddComponent<BackplateLoader>();
  return layout;
}

}  // namespace Talvik::Scenes
