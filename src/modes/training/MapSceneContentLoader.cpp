/*
 * Passes a hole's address to the published hole map and turns the channel's outcome into one of
 * the loader's own two events. On success it first prepares scoring areas, snapshots and wind as
 * the switches ask, and only then reports. The component must be enabled before the load starts,
 * because it listens to the channel only while enabled.
 */
#include "src/modes/training/MapSceneContentLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/ballflight/scoring/ScoringAreas.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/layout/Pins.h"
#include "src/shared/settings/EnvironmentSettings.h"
#include "src/shared/util/TLog.h"
#include "src/views/snapshot/MapSnapshotProvider.h"

namespace Talvik::GameModes::Framework {

void MapSceneContentLoader::OnEnable() {
  if (!_holeMapChannel) return;
  _failedToken = _holeMapChannel->OnLoadHoleMapFailed.Add(this, [this] { OnLoadHoleMapFailed(); });
  _finishedToken = _holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { OnLoadHoleMapFinished(); });
}

void MapSceneContentLoader::OnDisable() {
  if (!_holeMapChannel) return;
  _holeMapChannel->OnLoadHoleMapFailed.Remove(_failedToken);
  _holeMapChannel->OnLoadHoleMapFinished.Remove(_finishedToken);
}

void MapSceneContentLoader::LoadHoleMapAsync(const std::string& url) {
  Features::HoleMap::IHoleMap* holeMap = Features::HoleMap::HoleMapProvider::Instance();
  if (!holeMap) {
    engine::Log::Error("MapSceneContentLoader: no hole map in the scene to load " + url);
    // The channel will not report a load that never started, so the failure handler is called
    // directly and listeners still get their answer.
    OnLoadHoleMapFailed();
    return;
  }
  holeMap->LoadHole(url);
}

void MapSceneContentLoader::OnLoadHoleMapFinished() {
  if (SupportsScoringAreas) {
    if (auto* areas = Features::Scoring::ScoringAreasProvider::Instance()) {
      areas->Initialize(SupportsHoleScoringFX);
      // A mode with a single active hole starts on the first one, after the areas have been
      // initialized.
      if (!SupportsMultipleActiveHoles) areas->SetActiveHole(0);
    }
  }
  if (SupportsHoleMapOrtho) {
    Shared::TLog::LogStatus("Updating ALL Snapshots due to OnLoadHoleMapFinished.");
    if (auto* snapshot = Features::MapView::MapSnapshotProvider::Instance()) {
      // The pin is looked up only now, since it belongs to the hole that has just loaded. Each
      // link may be null, and the snapshots are taken in any case.
      Features::HoleMap::IHoleMap* holeMap = Features::HoleMap::HoleMapProvider::Instance();
      Features::HoleMap::Pins* pins = holeMap ? holeMap->Pins() : nullptr;
      engine::Transform* pin = pins ? pins->ActivePin() : nullptr;
      // A hole without a pin still gets its map; the closeup then looks at the origin.
      if (!pin) engine::Log::Warning("MapSceneContentLoader: the hole has no pin; the closeup snapshot is at the origin.");
      snapshot->TakeSnapshots(pin ? pin->position() : engine::Vector3(), true, true, true);
    }
  }
  // Conditions and velocity are both reset, so that no wind from earlier settings stays behind in
  // a mode without wind.
  if (!SupportsWind) {
    Shared::EnvironmentSettings::SetWindConditions(Shared::WindConditions::None);
    Shared::EnvironmentSettings::SetWindVelocity(engine::Vector3());
  }
  // Set before the event is raised, so a listener that asks IsFinished already gets true.
  // Listeners run last, when the scene is prepared.
  _isFinished = true;
  OnMapSceneContentLoaded.Raise();
}

void MapSceneContentLoader::OnLoadHoleMapFailed() {
  _isFinished = true;
  OnMapSceneContentFailedToLoad.Raise();
}

}  // namespace Talvik::GameModes::Framework
