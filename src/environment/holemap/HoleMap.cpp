/*
 * Exposes the loaded hole to the rest of the program and reports the progress of a load on the
 * channel. LoadHole raises the start event and runs the loader; its success leads to the setup and
 * then the finished event, its failure to the failed event. The getters pass through to the loader
 * and return null while it, or the part asked for, is absent.
 */
#include "src/environment/holemap/HoleMap.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleMapLoader.h"
#include "src/environment/holemap/HoleMapSetup.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/util/ExceptionText.h"

namespace Talvik::Features::HoleMap {

void HoleMap::Awake() {
  _holeMapLoader = GetComponent<HoleMapLoader>();
  _holeMapSetup = GetComponent<HoleMapSetup>();
}

HoleMapLoader* HoleMap::Loader() const { return _holeMapLoader; }

const HolemapInfo* HoleMap::HolemapInfo() const {
  // Points at the object the loader holds, not at a copy.
  return _holeMapLoader && _holeMapLoader->holemapInfo ? &*_holeMapLoader->holemapInfo : nullptr;
}
HoleInfo* HoleMap::HoleInfo() const {
  return _holeMapLoader && _holeMapLoader->holeInfo ? &*_holeMapLoader->holeInfo : nullptr;
}
DoglegLines* HoleMap::DoglegLines() const { return _holeMapLoader ? _holeMapLoader->GetDoglegLines() : nullptr; }
TeeBoxes* HoleMap::TeeBoxes() const { return _holeMapLoader ? _holeMapLoader->GetTeeBoxes() : nullptr; }
Pins* HoleMap::Pins() const { return _holeMapLoader ? _holeMapLoader->GetPins() : nullptr; }
BiomeArchetypeSO* HoleMap::BiomeArchetype() const {
  return _holeMapLoader ? _holeMapLoader->CurrentBiomeArchetype() : nullptr;
}
TerrainMeshes* HoleMap::Terrain() const { return _holeMapLoader ? _holeMapLoader->GetTerrain() : nullptr; }
Trees* HoleMap::Trees() const {
  auto* features = _holeMapLoader ? _holeMapLoader->GetFeatures() : nullptr;
  return features ? features->GetTrees() : nullptr;
}
int HoleMap::ActiveHoleIndex() const {
  auto* lines = DoglegLines();
  // 0 also stands for having no dogleg lines, so it does not prove that a hole is loaded.
  return lines ? lines->ActiveDoglegLineIndex() : 0;
}

// Line and pin take the same index, so both must list the doglegs in the same order.
void HoleMap::SetActiveHoleIndex(int index) {
  if (auto* lines = DoglegLines()) lines->SetActiveDoglegLineIndex(index);
  if (auto* pins = Pins()) pins->SetActivePinIndex(index);
}

void HoleMap::LoadHole(const std::string& holeUrl) {
  // Raised before the loader check, so listeners see a start before a failure even when there is
  // no loader.
  if (_holeMapChannel) _holeMapChannel->RaiseOnLoadHoleMapStarted();
  if (!_holeMapLoader) {
    engine::Log::Error("The hole map has no loader.");
    if (_holeMapChannel) _holeMapChannel->RaiseOnLoadHoleMapFailed();
    return;
  }
  // The callbacks capture this object, which must still exist when the loader calls them.
  _holeMapLoader->LoadHole(
      holeUrl, [this] { OnLoaderFinished(); }, [this] { OnLoaderFailed(); });
}

void HoleMap::OnLoaderFinished() {
  if (!_holeMapSetup) {
    if (_holeMapChannel) _holeMapChannel->RaiseOnLoadHoleMapFinished();
    return;
  }
  // An extension that raises ends the load as failed rather than out of LoadHole.
  auto finished = std::make_shared<bool>(false);
  // The flag is shared with the callback, so it stays valid if the setup keeps the callback after
  // this function has returned.
  try {
    _holeMapSetup->SetupHole(*this, *_holeMapLoader, [this, finished] {
      *finished = true;
      // The flag is set before this event. If a listener raises here, the catch block logs it but
      // does not report a failure after the finish.
      if (_holeMapChannel) _holeMapChannel->RaiseOnLoadHoleMapFinished();
    });
  } catch (const std::exception& e) {
    engine::Log::Error("Failed to set up hole: " + Shared::ExceptionText(e));
    if (!*finished) OnLoaderFailed();
  }
}

void HoleMap::OnLoaderFailed() {
  if (_holeMapChannel) _holeMapChannel->RaiseOnLoadHoleMapFailed();
}

}  // namespace Talvik::Features::HoleMap
