#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/environment/features/ShadowBaker.h"

namespace engine::test {

// A shadow baker over a square plane, with its bake camera looking straight down on the
// shadow casters' layer (left off: the baker renders it by hand).
inline Talvik::Features::HoleMap::ShadowBaker* MakeShadowBaker(Vector3 planeAt, float planeSize) {
  using Talvik::Features::HoleMap::FeatureTemplates;
  auto* baker = GameObject::Create("Baker")->AddComponent<Talvik::Features::HoleMap::ShadowBaker>();
  GameObject* plane = GameObject::Create("Plane");
  plane->transform()->SetPosition(planeAt);
  plane->transform()->SetLocalScale({planeSize, 1, planeSize});
  baker->_shadowPlane = plane->transform();
  GameObject* camObject = GameObject::Create("BakeCam");
  camObject->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = camObject->AddComponent<Camera>();
  camera->farClipPlane = 500;
  camera->cullingMask = 1 << FeatureTemplates::ShadowCasterLayer();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 0};
  camera->SetEnabled(false);
  baker->_shadowBakeCam = camera;
  return baker;
}

}  // namespace engine::test
