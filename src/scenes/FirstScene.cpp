/*
 * Registers the starting scene, whose objects receive the host's messages and set up cameras and
 * display. Templates for the mode-specific message objects are registered straight away, while the
 * scene's own objects are created in the callback given to the scene manager. Objects needed
 * beyond this scene carry DontDestroyOnLoad, so later scenes find the same cameras, settings and
 * shot detector. The cameras and the display manager are not created here directly but handed as
 * prefabs to the platform component manager.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/camrig/CameraBrain.h"
#include "engine/render/Camera.h"
#include "src/devtools/DevModeManager.h"
#include "src/scenes/HoleScene.h"
#include "src/ballflight/detector/ShotDetectorNativeInterface.h"
#include "src/clubtrack/ClubTrackNativeInterface.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/scenes/Scenes.h"
#include "src/shared/display/DisplayManager.h"
#include "src/shared/display/PerformanceTierUtil.h"
#include "src/shared/host/Cameras.h"
#include "src/shared/host/DevNativeInterface.h"
#include "src/shared/host/LanguageFontFallbackLoader.h"
#include "src/shared/host/NativeInterface.h"
#include "src/shared/host/PersistentObjects.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "src/views/cameras/CameraMatrixOverride.h"

namespace Talvik::Scenes {
namespace {

using engine::GameObject;

// Ties each resource name to a function that puts the matching interface component on a new root
// object. The names come from NativeInterface's constants, so both sides use the same string.
void RegisterMessageObjectTemplates() {
  engine::Resources::Register(Shared::NativeInterface::TrainingModeResource, "TrainingModeInterface",
                              [](GameObject& root) { root.AddComponent<GameModes::Training::TrainingModeNativeInterface>(); });
  engine::Resources::Register(Shared::NativeInterface::ClubTrackResource, "ClubTrackInterface",
                              [](GameObject& root) { root.AddComponent<GameModes::ClubTrack::ClubTrackNativeInterface>(); });
  engine::Resources::Register(Shared::NativeInterface::DevResource, "DevInterface",
                              [](GameObject& root) {
                                root.AddComponent<Shared::DevNativeInterface>();
                                // Beside the switch, on the persistent interface object.
                                root.AddComponent<Developer::DevModeManager>()->_holeMapChannel = HoleMapChannel();
                              });
}

// The cameras object must come before the display manager's, which reads the provider when created.
engine::PrefabRef CamerasTemplate() {
  // Both cameras are children of the root, so the root's DontDestroyOnLoad keeps them too, and the
  // Cameras component holds the references through which other code reaches them.
  return engine::MakePrefab("Cameras", [](GameObject& root) {
    // The main camera and its rig outlive scene changes: every scene's virtual cameras are filmed by it.
    root.AddComponent<Shared::DontDestroyOnLoad>();
    root.AddComponent<Shared::CamerasProvider>();
    auto* cameras = root.AddComponent<Shared::Cameras>();
    GameObject* main = GameObject::Create("Main Camera", root.transform());
    // The tag lets code find this camera without holding a reference to it.
    main->SetTag("MainCamera");
    cameras->mainCamera = main->AddComponent<engine::Camera>();
    // The scenes' virtual cameras are filmed through this one camera.
    main->AddComponent<engine::CameraBrain>()->defaultBlend = {engine::BlendDefinition::Style::EaseInOut, 1.0f};
    main->AddComponent<Features::Cameras::CameraMatrixOverride>();
    // Gets neither the MainCamera tag nor a camera brain, so virtual cameras do not drive it.
    GameObject* secondary = GameObject::Create("Secondary Camera", root.transform());
    auto* secondaryCamera = secondary->AddComponent<engine::Camera>();
    secondaryCamera->SetEnabled(false);  // on only with a second display
    cameras->secondaryCamera = secondaryCamera;
  });
}

// Adds no cameras of its own; it relies on the cameras prefab having been created before it.
engine::PrefabRef DisplayManagerTemplate() {
  return engine::MakePrefab("DisplayManager", [](GameObject& root) {
    // The display set-up is the same in every scene.
    root.AddComponent<Shared::DontDestroyOnLoad>();
    root.AddComponent<Shared::DisplayManager>();
  });
}

}  // namespace

// Registering the templates outside the scene callback puts them in place before any object of the
// scene exists.
void RegisterFirstScene() {
  RegisterMessageObjectTemplates();
  engine::SceneManager::RegisterScene(FirstSceneName, [](engine::Scene&) {
    GameObject::Create("GraphicsSettingsInitializer")->AddComponent<Shared::GraphicsSettingsInitializer>();
    GameObject::Create("NativeInterface")->AddComponent<Shared::NativeInterface>();
    GameObject::Create("SessionManagers")->AddComponent<Shared::SessionManagers>();
    GameObject::Create("LanguageFontFallbackLoader")->AddComponent<Shared::LanguageFontFallbackLoader>();
    // The host sends its settings to this object in every scene.
    GameObject* settings = GameObject::Create("Settings");
    // Marked on the object itself, so both the name the host addresses and the component behind it
    // survive a scene change.
    settings->AddComponent<Shared::DontDestroyOnLoad>();
    settings->AddComponent<Shared::SettingsNativeInterface>();
    // Shot messages reach this object whichever scene runs.
    GameObject* shotDetector = GameObject::Create(Features::ShotDetector::ShotDetectorNativeInterface::ObjectName);
    shotDetector->AddComponent<Shared::DontDestroyOnLoad>();
    // The channel component and the native interface below are given the same channel asset, so
    // what the interface raises on it reaches whoever listens there.
    shotDetector->AddComponent<Features::ShotDetector::ShotDetectorChannel>()->SettingsObject =
        Features::ShotDetector::ShotDetectorChannelSO::Asset();
    shotDetector->AddComponent<Features::ShotDetector::ShotDetectorNativeInterface>()->_shotDetectorChannel =
        Features::ShotDetector::ShotDetectorChannelSO::Asset();
    auto* platform = GameObject::Create("PlatformComponentManager")->AddComponent<Shared::PlatformComponentManager>();
    // The order of this list is the order the cameras template asks for: cameras first, then
    // display manager. It is filled after AddComponent has returned, so the manager cannot use it
    // while it is being added.
    platform->componentPrefabs = {CamerasTemplate(), DisplayManagerTemplate()};
  });
}

}  // namespace Talvik::Scenes
