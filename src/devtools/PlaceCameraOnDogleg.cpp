/*
 * Waits for the channel's hole-loaded event between enable and disable, then places its object on
 * each load from the first two child points of the dogleg line found by name.
 */
#include "src/devtools/PlaceCameraOnDogleg.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "src/environment/holemap/HoleMapChannelSO.h"

namespace Talvik::Features::Cameras::Test {

void PlaceCameraOnDogleg::OnEnable() {
  if (_holeMapChannel) _loadedToken = _holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { OnHoleLoaded(); });
}

void PlaceCameraOnDogleg::OnDisable() {
  if (_holeMapChannel) _holeMapChannel->OnLoadHoleMapFinished.Remove(_loadedToken);
}

void PlaceCameraOnDogleg::OnHoleLoaded() {
  engine::GameObject* line = engine::GameObject::Find(DoglegLineName);
  engine::Transform* points = line ? line->transform() : nullptr;
  // Two points are needed, one to stand over and one to face; otherwise the object stays as it
  // was.
  if (!points || points->childCount() < 2) return;
  const engine::Vector3 up = engine::Vector3::up();
  transform()->SetPosition(points->GetChild(0)->position() + up * HeightAboveFirst);
  transform()->LookAt(points->GetChild(1)->position() + up * LookHeightAboveSecond);
}

}  // namespace Talvik::Features::Cameras::Test
