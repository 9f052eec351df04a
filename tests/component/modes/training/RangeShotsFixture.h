/*
 * Base fixture for tests of the range's shots: it puts the simulation cache, shot list, playback
 * and presentation on one object and offers helpers that make records and flights. A test usually
 * hands keys or records to the host-list helpers, which fill the cache first and then apply the
 * list, so each shot finds a flight. Static events, flags and the data folder are put back at the
 * end of each test.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "component/views/mapview/MapViewFixture.h"
#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeNativeInterface.h"
#include "src/shared/settings/FeatureFlags.h"

namespace Talvik::Test {

// The range's shot object (list, playback, presentation) over a scratch data folder, beside
// the map view of MapViewTest; host lists of shots with straight flights along +z.
class RangeShotsTest : public MapViewTest {
 protected:
  using ShotRef = GameModes::Training::TrainingModeShotRef;

  void SetUp() override {
    MapViewTest::SetUp();
    // Cleared before the components are created, so listeners left by an earlier test cannot react
    // to this one.
    GameModes::Training::TrainingModeNativeInterface::ResetStatics();
    std::filesystem::create_directories(packaged / "data");
    engine::DataFolder::SetRoot(packaged / "data");
    engine::GameObject::Create("Playbacks")->AddComponent<Features::ShotSim::SimPlaybackEngineProvider>();
    shotObject = engine::GameObject::Create("Shots");
    // The cache comes first, ahead of the components that work with its simulations.
    simulations = shotObject->AddComponent<GameModes::Training::ShotSimulationCache>();
    shots = shotObject->AddComponent<GameModes::Training::ShotDataManager>();
    playbacks = shotObject->AddComponent<GameModes::Training::ShotPlaybackManager>();
    presentation = shotObject->AddComponent<GameModes::Training::ShotPresentationManager>();
    // Called by hand here, since nothing else in this set-up registers the presentation for its
    // events.
    presentation->RegisterForEvents();
  }
  void TearDown() override {
    engine::DataFolder::SetRoot({});
    // Both flags are static; a test may switch them on and rely on this to switch them off.
    Shared::FeatureFlags::SetDistanceRangeMapEllipse(false);
    Shared::FeatureFlags::SetDistanceRangeMapTrails(false);
    GameModes::Training::TrainingModeNativeInterface::ResetStatics();
    MapViewTest::TearDown();
  }

  // A flight of one second along +z from `start`, rising to `apex` m, one snapshot per 0.1 s.
  static std::shared_ptr<Features::ShotSim::SimulationResult> Flight(float length = 100, float apex = 20,
                                                                    engine::Vector3 start = {}) {
    auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
    // Runs to 10 inclusive, which gives 11 snapshots, from time 0 to time 1.
    for (int i = 0; i <= 10; ++i) {
      const float t = i / 10.0f;
      Features::ShotSim::SimulationSnapshot s;
      // A raw pointer back to the result, valid only as long as the caller holds the returned
      // shared pointer.
      s.ParentSim = sim.get();
      s.Time = t;
      // The height is a parabola that is zero at both ends and highest at t = 0.5: with apex 20 it
      // is 4 * 20 * 0.5 * 0.5 = 20 there, at z = 50 for a length of 100.
      s.Position = start + engine::Vector3(0, 4 * apex * t * (1 - t), length * t);
      sim->Snapshots.push_back(s);
    }
    sim->Duration = 1;
    // Kept equal to the result's own duration and to the time of the last snapshot.
    sim->Metrics->Duration = 1;
    return sim;
  }
  static std::shared_ptr<Shared::FullLaunchDataDTO> Record(const std::string& key, int club = 1, float distance = 100,
                                                          float deviation = 0, int number = 0) {
    auto r = std::make_shared<Shared::FullLaunchDataDTO>();
    r->clientShotKey = key;
    r->clubTypeId = club;
    r->shotNumber = number;
    // The results are optional and must be created before the fields below can be written.
    r->unityShotDataDTO.emplace();
    r->unityShotDataDTO->totalDistance = distance;
    r->unityShotDataDTO->totalDeviationAngle = deviation;
    return r;
  }
  // A host list of these records (newest first), each flown in this scene already.
  void HostList(const GameModes::Training::TrainingModeShotRecords& records) {
    // Keeps a simulation that a test has set itself and gives the default flight only to shots
    // without one. Each record must be non-null and carry a key, since both are dereferenced here.
    for (const auto& r : records)
      if (!simulations->GetSimulation(*r->clientShotKey)) simulations->SetSimulation(*r->clientShotKey, Flight());
    shots->ApplyHostList(records);
  }
  void HostKeys(const std::vector<std::string>& keys) {
    GameModes::Training::TrainingModeShotRecords records;
    // The first key becomes the newest shot, as the order is passed on unchanged.
    for (const auto& key : keys) records.push_back(Record(key));
    HostList(records);
  }
  ShotRef Shot(const std::string& key) const { return shots->Item(key); }

  // The scene owns the object and its components; these pointers hold nothing alive.
  engine::GameObject* shotObject = nullptr;
  GameModes::Training::ShotSimulationCache* simulations = nullptr;
  GameModes::Training::ShotDataManager* shots = nullptr;
  GameModes::Training::ShotPlaybackManager* playbacks = nullptr;
  GameModes::Training::ShotPresentationManager* presentation = nullptr;
};

}  // namespace Talvik::Test
