/*
 * Prepares cup collisions and builds the object that holds the scoring components. With per-load
 * set-up on, a HoleScoring component listens to the map's channel and initialises the scoring
 * areas after each finished load. The object is inactive while its fields are filled, because
 * HoleScoring subscribes in OnEnable and needs its channel by then.
 */
#include "src/scenes/HoleScoring.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "src/ballflight/scoring/FlagAndHoleTemplate.h"
#include "src/environment/audio/AudioManager.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {

using Features::Scoring::FlagAndHoleTemplate;
using namespace Features::Scoring;

void HoleScoring::OnEnable() {
  if (_holeMapChannel) _loadedToken = _holeMapChannel->OnLoadHoleMapFinished.Add(this, [this] { OnHoleLoaded(); });
}

void HoleScoring::OnDisable() {
  // The token belongs to the channel it came from, so the field must not be swapped while enabled.
  if (_holeMapChannel) _holeMapChannel->OnLoadHoleMapFinished.Remove(_loadedToken);
}

void HoleScoring::OnHoleLoaded() {
  if (!_scoringAreas) return;
  _scoringAreas->Initialize(true);
  // A layout that yields no holes leaves none active; index 0 would be out of range.
  if (!_scoringAreas->Holes().empty()) _scoringAreas->SetActiveHole(0);
}

void HoleScoring::ConfigureCupCollisions() {
  using L = Shared::Layers;
  // Layers are installed first because the lookups below turn their names into indices.
  Shared::Layers::InstallProjectLayers();
  // Every ground the hole is made of: the physics terrain and the terrain-type and area meshes
  // lying over it (the island's mesh covers the green too).
  for (const char* ground : {L::PhysicsTerrainLayerName, L::TerrainTypeLayerName, L::GreenAreaLayerName,
                             L::TreeAreaLayerName, L::TreeAreaExtrudedLayerName, L::BaseLayerName,
                             L::ShotTargetLayerName, L::IslandLayerName, L::PlayableAreaLayerName})
    engine::Physics::IgnoreLayerCollision(0, engine::LayerMask::NameToLayer(ground));
  const int hole = static_cast<int>(L::Get().HoleLayer);
  engine::Physics::IgnoreLayerCollision(static_cast<int>(L::Get().GolfBallLayer), hole);
  // Passing false switches the collision on, the reverse of the calls above. These settings are
  // per layer pair, so they affect everything on layer 0.
  engine::Physics::IgnoreLayerCollision(0, hole, false);
}

ScoringAreas* BuildHoleScoring(Features::HoleMap::HoleMap* holeMap, bool setUpOnLoad) {
  HoleScoring::ConfigureCupCollisions();
  auto* audio = Features::Audio::AudioManager::Instance();
  std::shared_ptr<engine::AudioMixer> mixer = audio ? audio->_audioMixer : nullptr;
  // Covers both a missing manager and a manager without a mixer. The groups must be added before
  // FindGroup looks one up below.
  if (!mixer) mixer = std::make_shared<engine::AudioMixer>("ScoringMixer");
  FlagAndHoleTemplate::AddMixerGroups(*mixer);
  FlagAndHoleTemplate::Register(mixer);

  engine::GameObject* go = engine::GameObject::Create("ScoringAreas");
  go->SetActive(false);  // fields first, then the components wake
  auto* source = go->AddComponent<engine::AudioSource>();
  source->outputAudioMixerGroup = mixer->FindGroup(FlagAndHoleTemplate::ScoringGroup);
  go->AddComponent<ScoringEffectsHelper>();
  auto* sfx = go->AddComponent<ScoringSFX>();
  sfx->_audioSource = source;
  sfx->_scoringMappings = FlagAndHoleTemplate::LoadSounds();
  auto* areas = go->AddComponent<ScoringAreas>();
  // If no mappings load, the areas keep their default properties.
  if (auto mappings = FlagAndHoleTemplate::LoadMappings()) areas->_mapProperties = std::move(*mappings);
  go->AddComponent<ScoringAreasProvider>();
  if (setUpOnLoad) {
    auto* scoring = go->AddComponent<HoleScoring>();
    // Without a map the channel is null, and HoleScoring then never subscribes.
    scoring->_holeMapChannel = holeMap ? holeMap->_holeMapChannel : nullptr;
    scoring->_scoringAreas = areas;
    scoring->_mixer = mixer;
  }
  go->SetActive(true);
  return areas;
}

}  // namespace Talvik::Scenes
