/*
 * Finishes a loaded hole by applying the biome settings and running the extensions, each with its
 * own completion signal. A coroutine then watches the signals and calls back once all are
 * complete.
 */
#include "src/environment/holemap/HoleMapSetup.h"

#include "src/environment/biome/BiomeArchetypeSO.h"
#include "src/environment/holemap/HoleMap.h"
#include "src/environment/holemap/HoleMapLoader.h"

namespace Talvik::Features::HoleMap {

void HoleMapSetup::SetupHole(HoleMap& holeMap, HoleMapLoader& holeMapLoader,
                             std::function<void()> onHoleMapSetupFinished) {
  if (BiomeArchetypeSO* look = holeMapLoader.CurrentBiomeArchetype()) look->ApplyBiomeSettings(holeMap);
  std::vector<std::shared_ptr<TaskCompletionSource>> signals;
  for (const engine::Ref<HoleMapExtension>& extension : _holeMapExtensions) {
    // Ownership is shared, so an extension may keep its signal and complete it long after
    // SetupHole has returned.
    auto signal = std::make_shared<TaskCompletionSource>();
    signals.push_back(signal);
    // A configured extension that is gone counts as done, so the load is not held for ever.
    if (HoleMapExtension* live = extension.get()) {
      live->Execute(&holeMap, signal);
    } else {
      signal->TrySetResult(false);
    }
  }
  StartCoroutine(WaitForSyncExtensionsCompletion(std::move(signals), std::move(onHoleMapSetupFinished)));
}

// The parameters are taken by value because they must live in the coroutine across frames.
engine::Routine HoleMapSetup::WaitForSyncExtensionsCompletion(std::vector<std::shared_ptr<TaskCompletionSource>> signals,
                                                             std::function<void()> onHoleMapSetupFinished) {
  // Waiting on one signal at a time costs nothing extra, since a completed signal stays completed:
  // with signals done at frames 3, 1 and 5, the wait ends at frame 5.
  for (const auto& signal : signals)
    while (!signal->IsCompleted()) co_await engine::NextFrame();
  if (onHoleMapSetupFinished) onHoleMapSetupFinished();
}

}  // namespace Talvik::Features::HoleMap
