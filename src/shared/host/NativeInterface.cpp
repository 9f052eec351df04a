/*
 * Builds the objects that receive host messages, then announces that they are ready. Awake creates
 * the three children from packaged templates, and Start posts the notification afterwards, so the
 * host is not told before they exist.
 */
#include "src/shared/host/NativeInterface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/shared/host/Notification.h"
#include "src/shared/host/NotificationPlugin.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Shared {
namespace {

void CreateChild(engine::Transform* parent, const char* resource, const char* name) {
  engine::PrefabRef prefab = engine::Resources::Load(resource);
  // The templates are required build content.
  if (!prefab) throw InvalidResourceException(std::string("Missing packaged resource: ") + resource);
  engine::GameObject* child = engine::Instantiate(prefab, parent);
  // The host reaches the object by this name, so it must not keep the template's.
  if (child) child->SetName(name);
}

}  // namespace

void NativeInterface::Awake() {
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  // A missing template throws here, and the children after it are not made.
  CreateChild(transform(), TrainingModeResource, "TrainingMode");
  CreateChild(transform(), ClubTrackResource, "ClubTrack");
  CreateChild(transform(), DevResource, "Dev");
}

void NativeInterface::Start() {
  engine::Log::Info("Unity interface is Ready. Waiting...");
  NotificationPlugin::PostNotification(Notification::Name::UnityInterfaceReady());
}

}  // namespace Talvik::Shared
