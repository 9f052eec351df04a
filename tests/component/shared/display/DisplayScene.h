#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/host/Cameras.h"

namespace Talvik::Test {

// What the first scene gives the display manager: the cameras object (main and secondary
// camera, published by its provider), made before the manager, which reads it when created.
inline void BuildCamerasObject() {
  auto* root = engine::GameObject::Create("Cameras");
  root->AddComponent<Shared::CamerasProvider>();
  auto* cameras = root->AddComponent<Shared::Cameras>();
  auto* main = engine::GameObject::Create("Main Camera", root->transform());
  main->SetTag("MainCamera");
  cameras->mainCamera = main->AddComponent<engine::Camera>();
  cameras->secondaryCamera = engine::GameObject::Create("Secondary Camera", root->transform())->AddComponent<engine::Camera>();
}

inline void BuildDisplayManager() { engine::GameObject::Create("DisplayManager")->AddComponent<Shared::DisplayManager>(); }

}  // namespace Talvik::Test
