#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/environment/holemap/HoleMapExtension.h"

namespace Talvik::Features::HoleMap {

class HoleMap;
class HoleMapLoader;

// After a successful load: the biome settings, then every extension in its configured order,
// then one look per frame until all of them have completed.
class HoleMapSetup : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.HoleMap.HoleMapSetup")
 public:
  std::vector<engine::Ref<HoleMapExtension>> _holeMapExtensions;  // scene data, in order

  void SetupHole(HoleMap& holeMap, HoleMapLoader& holeMapLoader, std::function<void()> onHoleMapSetupFinished);

 private:
  engine::Routine WaitForSyncExtensionsCompletion(std::vector<std::shared_ptr<TaskCompletionSource>> signals,
                                                  std::function<void()> onHoleMapSetupFinished);
};

}  // namespace Talvik::Features::HoleMap
