#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/ballflight/sim/SimulationResult.h"
#include "src/modes/training/ShotDataManager.h"
#include "src/modes/training/ShotPlaybackManager.h"
#include "src/modes/training/ShotPresentationManager.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/scenes/HudPanelsScene.h"
#include "src/scenes/MapSnapshotRig.h"
#include "src/scenes/MapViewTemplate.h"
#include "src/scenes/RangeShotViews.h"
#include "src/shared/settings/FeatureFlags.h"
#include "src/views/mapview/AutoFrameRule.h"
#include "src/views/mapview/MapViewPanel.h"

namespace Talvik::Scenes {

using engine::Vector3;
using GameModes::Training::ShotPresentationManager;

namespace {

// The harness map's framing: the tee and every marked shot's rest point, down the range up.
class HudPanelsMapFramingRule : public Features::MapView::AutoFrameRule {
  TALVIK_TYPE("Talvik.Scenes.HudPanelsMapFramingRule")
 public:
  std::vector<Vector3> GetFramingPoints(Vector3& idealUp) override {
    auto* harness = engine::FindObjectOfType<HudPanelsHarness>();
    auto* presentation = ShotPresentationManager::Instance();
    if (!harness || !presentation) return {};
    idealUp = harness->FlagPosition() - harness->TeePosition();
    std::vector<Vector3> points{harness->TeePosition()};
    for (const auto& shot : presentation->ShotMarkerShots()) points.push_back(shot->StopPosition());
    return points;
  }
};

// Shows (and so frames) the map once its canvas has been laid out: a map made this frame has
// its size only after the UI layout of the frames that follow.
class FrameMapWhenLaidOut : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Scenes.FrameMapWhenLaidOut")
 protected:
  void LateUpdate() override {
    if (++_frames < 3) return;
    if (auto* panel = GetComponent<Features::MapView::MapViewPanel>()) panel->ToggleMapView(true);
    engine::Object::Destroy(this);
  }

 private:
  int _frames = 0;
};

// A flight from `from` to `to` over about 6 s with its apex at `apex` m.
std::shared_ptr<Features::ShotSim::SimulationResult> Flight(Vector3 from, Vector3 to, float apex) {
  auto sim = std::make_shared<Features::ShotSim::SimulationResult>();
  constexpr int steps = 120;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    Features::ShotSim::SimulationSnapshot s;
    s.ParentSim = sim.get();
    s.Time = t * 6;
    // Steeper coming down, as a ball's flight is.
    s.Position = from + (to - from) * t + Vector3(0, apex * 4 * t * (1 - t) * (1.15f - 0.3f * t), 0);
    sim->Snapshots.push_back(s);
  }
  sim->Duration = 6;
  sim->Metrics->Duration = 6;
  return sim;
}

// Twelve shots of three clubs fanned down the range from the tee (newest first): drives,
// 7-irons and wedges, each club scattered around its own distance.
void ListShots(GameModes::Training::ShotDataManager& shots, GameModes::Training::ShotSimulationCache& simulations,
               Vector3 tee, Vector3 flag) {
  const Vector3 down = flag - tee;
  const float heading = std::atan2(down.x, down.z) * 57.29578f;
  struct Shot {
    int club;
    float distance, deviation, apex;
  };
  const Shot list[] = {{1, 228, 2.5f, 32},  {7, 148, -1.5f, 28}, {11, 92, 3, 26},    {1, 241, -3, 34},
                       {7, 156, 2, 29},     {11, 85, -2.5f, 24}, {1, 214, 5, 30},    {7, 139, 4.5f, 27},
                       {11, 99, 0.5f, 27},  {1, 236, -6, 33},    {7, 151, -4, 28},   {11, 88, 5.5f, 25}};
  GameModes::Training::TrainingModeShotRecords records;
  int number = static_cast<int>(std::size(list));
  for (const Shot& s : list) {
    auto record = std::make_shared<Shared::FullLaunchDataDTO>();
    record->clientShotKey = "hud-map-" + std::to_string(number);
    record->shotNumber = number--;
    record->clubTypeId = s.club;
    auto& results = record->unityShotDataDTO.emplace();
    results.totalDistance = s.distance;
    results.totalDeviationAngle = s.deviation;
    results.targetLineAngle = heading;
    const float h = (heading + s.deviation) * 0.017453292f;
    const Vector3 rest = tee + Vector3(std::sin(h), 0, std::cos(h)) * s.distance;
    simulations.SetSimulation(*record->clientShotKey, Flight(tee, rest, s.apex));
    records.push_back(record);
  }
  shots.ApplyHostList(records);
}

// The range's shot overlays; the harness has no aim, so the aim's distance boxes go and its
// icons and lines stay hidden.
void AddShotsWithoutAim(engine::GameObject& map) {
  AddShotMapOverlays(map);
  for (const char* name : {"PlayerIcon", "TargetIcon", "PinIcon",
                           "PlayerTargetLine", "TargetPinLine"})
    if (engine::Transform* child = map.transform()->Find(name)) child->gameObject()->SetActive(false);
}

}  // namespace

std::function<void()> BuildHudPanelsMapPicture(HudPanelsHarness& harness,
                                               const std::shared_ptr<Features::HoleMap::HoleMapChannelSO>& holeChannel) {
  // The range's shot object, the presentation before the map whose overlays take it.
  engine::GameObject* shotObject = engine::GameObject::Create("ShotManagers");
  auto* simulations = shotObject->AddComponent<GameModes::Training::ShotSimulationCache>();
  auto* shots = shotObject->AddComponent<GameModes::Training::ShotDataManager>();
  shotObject->AddComponent<GameModes::Training::ShotPlaybackManager>();
  shotObject->AddComponent<GameModes::Training::ShotResimulator>();
  shotObject->AddComponent<GameModes::Training::TrainingModeShotLineCache>();
  engine::Ref<ShotPresentationManager> presentationRef(shotObject->AddComponent<ShotPresentationManager>());
  BuildMapSnapshotRig(holeChannel);
  engine::Ref<GameModes::Training::ShotDataManager> shotsRef(shots);
  engine::Ref<GameModes::Training::ShotSimulationCache> simulationsRef(simulations);
  engine::Ref<HudPanelsHarness> harnessRef(&harness);
  // The map itself is made when first shown: a map panel in the scene from the start would show
  // itself on the external display the replay panels attach.
  auto panelRef = std::make_shared<engine::Ref<Features::MapView::MapViewPanel>>();
  return [panelRef, holeChannel, shotsRef, simulationsRef, harnessRef, presentationRef] {
    if (!shotsRef || !simulationsRef || !harnessRef || !presentationRef) return;
    // Both map switches on, before the shots arrive: the ellipses are fitted with the list.
    Shared::FeatureFlags::SetDistanceRangeMapEllipse(true);
    Shared::FeatureFlags::SetDistanceRangeMapTrails(true);
    if (shotsRef->Shots().empty()) {
      presentationRef->RegisterForEvents();  // once awake, with its siblings found
      shotsRef->Initialize(nullptr, harnessRef->TeePosition());
      ListShots(*shotsRef, *simulationsRef, harnessRef->TeePosition(), harnessRef->FlagPosition());
    }
    const bool justBuilt = !*panelRef;
    if (justBuilt)
      *panelRef = engine::Ref<Features::MapView::MapViewPanel>(BuildMapViewPanel(
          holeChannel,
          [](engine::GameObject& map) -> Features::MapView::AutoFrameRule* { return map.AddComponent<HudPanelsMapFramingRule>(); },
          false, AddShotsWithoutAim));
    if (auto* panel = panelRef->get()) {
      if (panel->GetComponent<FrameMapWhenLaidOut>()) return;
      if (justBuilt)
        panel->gameObject()->AddComponent<FrameMapWhenLaidOut>();
      else
        panel->ToggleMapView(true);
    }
  };
}

}  // namespace Talvik::Scenes
