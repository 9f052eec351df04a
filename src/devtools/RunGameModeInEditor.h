#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Talvik::GameModes::Dev {

// In the editor these start a range mode straight from its scene by making the host interface
// and the session managers the first scene would have made. A build starts modes only from the
// host, so here they create nothing.
class RunGameModeInEditor : public engine::Behaviour {
 public:
  // Scene data.
  engine::PrefabRef _nativeInterfaceTemplate;
  engine::PrefabRef _sessionManagersTemplate;
  engine::Ref<engine::GameObject> _nativeInterfaceInstance;
  engine::Ref<engine::GameObject> _sessionManagersInstance;

  // Whether anything was made: never outside the editor.
  bool InstantiateInitializeSceneComponentsIfNeeded() { return false; }
};

class RunDistanceRangeInEditor final : public RunGameModeInEditor {
  TALVIK_TYPE("Talvik.GameModes.Dev.RunDistanceRangeInEditor")
};

class RunTargetRangeInEditor final : public RunGameModeInEditor {
  TALVIK_TYPE("Talvik.GameModes.Dev.RunTargetRangeInEditor")
};

// The editor's start of the training-mode interface alone; nothing to do in a build.
class RunTrainingModeInterfaceInEditor final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.GameModes.Dev.RunTrainingModeInterfaceInEditor")
};

}  // namespace Talvik::GameModes::Dev
