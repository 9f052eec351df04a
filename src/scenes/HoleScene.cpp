/*
 * Assembles a hole scene in one pass: sun and post-processing volume, then a root object carrying
 * the loader, setup and map components, with terrain, layout, features and water built beneath it.
 * The components are joined by plain pointers set here, so the order follows what each step needs:
 * the biome mapping is loaded before the features that take it, and the map component exists
 * before the water that refers to it.
 */
#include "src/scenes/HoleScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "src/environment/biome/BiomeSettings.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/scenes/HoleFeatures.h"
#include "src/scenes/HoleLayout.h"
#include "src/scenes/HoleWater.h"
#include "src/scenes/TerrainLayers.h"

namespace Talvik::Scenes {

using engine::GameObject;
using namespace Features::HoleMap;

std::shared_ptr<HoleMapChannelSO> HoleMapChannel() {
  // Created on the first call and shared by later ones, so code that listens here hears scenes
  // built with the default argument.
  static const auto channel = std::make_shared<HoleMapChannelSO>();
  return channel;
}

HoleScene BuildHoleScene(std::shared_ptr<HoleMapChannelSO> channel) {
  HoleScene scene;
  GameObject* sunObject = GameObject::Create("Sun");
  scene.sun = sunObject->AddComponent<engine::Light>();
  scene.sun->type = engine::LightType::Directional;
  sunObject->transform()->SetEulerAngles({35, 100, 0});
  auto* volume = GameObject::Create("PostProcessVolume")->AddComponent<engine::PostProcessVolume>();

  GameObject* root = GameObject::Create("HoleMap");
  ::Talvik::Features::HoleMap::TerrainMeshes* terrain = BuildTerrainLayers(root->transform());
  HoleLayout layout = BuildHoleLayout(root->transform());

  scene.loader = root->AddComponent<HoleMapLoader>();
  scene.loader->_biomesMapping = BiomeSettings::LoadBiomeMappings();
  // The features get the same mapping instance as the loader. A null terrain is passed on as a
  // null transform.
  HoleFeatures furniture = BuildHoleFeatures(root->transform(), terrain ? terrain->transform() : nullptr,
                                             scene.loader->_biomesMapping);
  scene.mixer = furniture.mixer;
  scene.loader->_overridesMapping = BiomeSettings::LoadOverrideMappings();
  scene.loader->_ambientLighting = BiomeSettings::LoadAmbientPreset();
  scene.loader->_terrain = terrain;
  scene.loader->_features = furniture.features;
  scene.loader->_backplate = layout.backplate;
  scene.loader->_doglegLines = layout.doglegLines;
  scene.loader->_teeBoxes = layout.teeBoxes;
  scene.loader->_pins = layout.pins;
  scene.setup = root->AddComponent<HoleMapSetup>();
  scene.setup->_holeMapExtensions = furniture.extensions;
  scene.holeMap = root->AddComponent<HoleMap>();
  scene.holeMap->_holeMapChannel = std::move(channel);
  scene.holeMap->_sun = scene.sun;
  scene.holeMap->_postProcessVolume = volume;
  // The ocean runs after the shadow bake and before the tee markers.
  auto& extensions = scene.setup->_holeMapExtensions;
  // Inserting before the last entry turns probes, clean-up, markers into probes, clean-up, ocean,
  // markers. The empty check is needed because end() - 1 is invalid on an empty vector.
  extensions.insert(extensions.empty() ? extensions.end() : extensions.end() - 1,
                    BuildHoleWater(root->transform(), terrain, scene.holeMap));
  root->AddComponent<HoleMapProvider>();
  return scene;
}

engine::Camera* BuildStillMainCamera(engine::Vector3 at, engine::Vector3 lookAt) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  // The position must be set before LookAt, which derives the direction from it.
  go->transform()->SetPosition(at);
  go->transform()->LookAt(lookAt);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 3000;
  camera->clearFlags = engine::CameraClearFlags::Skybox;
  return camera;
}

void RegisterHoleScene() {
  // Registering builds nothing yet; the scene's callback does, on the shared default channel, and
  // drops the returned pointers.
  engine::SceneManager::RegisterScene(HoleSceneName, [](engine::Scene&) { BuildHoleScene(); });
}

}  // namespace Talvik::Scenes
