/*
 * Creates what surrounds a hole's terrain: trees, foliage, rocks and other features, the shadow
 * baker, water probes, sound and tee markers. BuildHoleFeatures makes the objects, connects them
 * by setting their fields, and returns the parts its caller needs. One mixer runs through all the
 * audio: the manager, the crowd, the proximity levels and the biomes' ambient layers use it, and
 * they reach its groups and parameters by name. Those names must stay the same in BuildHoleMixer
 * and in the code that looks them up.
 */
#include "src/scenes/HoleFeatures.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "src/ballflight/effects/ImpactFXAssets.h"
#include "src/environment/audio/AmbientAudio.h"
#include "src/environment/audio/AmbientLayersSO.h"
#include "src/environment/audio/AudioManager.h"
#include "src/environment/audio/AudioMixerLevelsByProximity.h"
#include "src/environment/audio/CrowdSFX.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/environment/features/HoleMapProbes.h"
#include "src/environment/features/ShadowBaker.h"
#include "src/environment/teemarkers/TeeBoxMarkers.h"

namespace Talvik::Scenes {

using engine::GameObject;
using namespace Features::HoleMap;

// Groups form a tree: Wind, Birds and Water sit under Ambient, and Ambient and Crowd under Master,
// so lowering a parent lowers everything below it. A parent has to be added before its children,
// which take its pointer.
std::shared_ptr<engine::AudioMixer> BuildHoleMixer() {
  auto mixer = std::make_shared<engine::AudioMixer>("HoleMixer");
  // Starts at the -80 floor, so nothing is heard until the manager's FadeIn is called at the end
  // of the audio set-up.
  mixer->ExposeParameter(::Talvik::Features::Audio::AudioManager::MasterVolumeParam, -80.0f);
  auto* master = mixer->AddGroup("Master", nullptr, ::Talvik::Features::Audio::AudioManager::MasterVolumeParam);
  auto* ambient = mixer->AddGroup("Ambient", master, "AmbientVolume");
  mixer->AddGroup("Wind", ambient, "WindVolume");
  mixer->AddGroup("Birds", ambient, "BirdsVolume");
  // Starts silent as well, so the water is not heard before the listener's distance to it is
  // known. The string matches the name of the terrain child that BuildHoleFeatures probes.
  mixer->ExposeParameter("Terrain_Lake", -80.0f);
  mixer->AddGroup("Water", ambient, "Terrain_Lake");
  mixer->AddGroup("Crowd", master, "CrowdVolume");
  // The ball's bounces and the club strike, under the master level.
  ::Talvik::Features::Effects::ImpactFXAssets::AddMixerGroups(*mixer);
  return mixer;
}

ShadowBaker* BuildShadowBaker(engine::Transform* root) {
  GameObject* bakeObject = GameObject::Create("ShadowBaker", root);
  auto* baker = bakeObject->AddComponent<ShadowBaker>();
  GameObject* plane = GameObject::Create("ShadowPlane", bakeObject->transform());
  // Centred down the hole's frame: holes run from the tee at the origin along +z.
  plane->transform()->SetLocalPosition({0, 0, 150});
  plane->transform()->SetLocalScale({600, 1, 600});
  baker->_shadowPlane = plane->transform();
  GameObject* camObject = GameObject::Create("ShadowBakeCamera", bakeObject->transform());
  // A pitch of 90 degrees points the camera straight down.
  camObject->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 2000;
  // Turns the layer number into a mask with a single bit, for example layer 3 into 8, so the bake
  // sees shadow casters and nothing else.
  camera->cullingMask = 1 << FeatureTemplates::ShadowCasterLayer();
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  // Clears to zero in every channel, so whatever is not zero after rendering was drawn by a
  // caster.
  camera->backgroundColor = {0, 0, 0, 0};
  camera->SetEnabled(false);  // renders only when the bake asks
  baker->_shadowBakeCam = camera;
  // Three separate materials on the same shader, so that a property set for one pass does not
  // carry over into another.
  baker->_blurMaterial = std::make_shared<engine::Material>("Hidden/Blit");
  baker->_blitGreenToRedMaterial = std::make_shared<engine::Material>("Hidden/Blit");
  baker->_blitBlueToRedAndGreenMaterial = std::make_shared<engine::Material>("Hidden/Blit");
  return baker;
}

// The terrain root and the biomes may both be null: without the first no lake is probed, and
// without the second no ambient layers are assigned. The other parts are built either way.
HoleFeatures BuildHoleFeatures(engine::Transform* root, engine::Transform* terrainRoot,
                               const std::shared_ptr<const BiomeMappingsSO>& biomes) {
  // Has to come before the tee marker prefab is loaded by its path further down, and before the
  // shadow baker asks for the caster layer.
  FeatureTemplates::RegisterAll();
  engine::Audio::InstallFrameHook();
  HoleFeatures out;

  GameObject* featuresObject = GameObject::Create("Features", root);
  out.features = featuresObject->AddComponent<::Talvik::Features::HoleMap::Features>();
  auto* trees = GameObject::Create("Trees", featuresObject->transform())->AddComponent<Trees>();
  trees->_treesSO = TreesSO::Load();
  // Spawned trees go under the component's own object, which keeps the hierarchy sorted by kind;
  // foliage, rocks and generic features do likewise.
  trees->_treesParent = trees->transform();
  auto* foliage = GameObject::Create("Foliage", featuresObject->transform())->AddComponent<Foliage>();
  foliage->_foliageSO = FoliageSO::Load();
  foliage->_foliageParent = foliage->transform();
  // Foliage gets two more children, keeping real foliage objects apart from the object that stands
  // for the instanced ones.
  foliage->_instantiatedObjectsParent = GameObject::Create("Foliage Objects", foliage->transform());
  foliage->_instancedObjectsRepresentative = GameObject::Create("Instanced Foliage", foliage->transform());
  auto* rocks = GameObject::Create("Rocks", featuresObject->transform())->AddComponent<Rocks>();
  rocks->_rocksSO = RocksSO::Load();
  rocks->_rocksParent = rocks->transform();
  auto* generic = GameObject::Create("GenericFeatures", featuresObject->transform())->AddComponent<GenericFeatures>();
  generic->_genericFeaturesSO = GenericFeaturesSO::Load();
  generic->_genericFeaturesParent = generic->transform();
  out.features->_trees = trees;
  out.features->_foliage = foliage;
  out.features->_rocks = rocks;
  out.features->_genericFeatures = generic;

  ShadowBaker* baker = BuildShadowBaker(root);

  // Probes over the lake drive the water layer's level.
  auto* probes = GameObject::Create("HoleMapProbes", root)->AddComponent<HoleMapProbes>();
  if (terrainRoot)
    if (engine::Transform* lake = terrainRoot->Find("Terrain_Lake"))
      if (auto* filter = lake->gameObject()->GetComponent<engine::MeshFilter>()) probes->_meshesToProbe.push_back(filter);

  // Audio: the manager, its ambient sources, the crowd, and the listener-side sampler.
  out.mixer = BuildHoleMixer();
  // Created without a parent, unlike the listener and the features, so it is not removed along
  // with the root.
  GameObject* audioObject = GameObject::Create("AudioManager");
  auto* ambient = GameObject::Create("AmbientAudio", audioObject->transform())->AddComponent<::Talvik::Features::Audio::AmbientAudio>();
  GameObject* crowdObject = GameObject::Create("CrowdSFX", audioObject->transform());
  auto* crowd = crowdObject->AddComponent<::Talvik::Features::Audio::CrowdSFX>();
  // Looks the group up by the name given in BuildHoleMixer; a rename there must be repeated here.
  crowd->_audioMixerGroup = out.mixer->FindGroup("Crowd");
  auto* manager = audioObject->AddComponent<::Talvik::Features::Audio::AudioManager>();
  manager->_audioMixer = out.mixer;
  manager->_ambientAudio = ambient;
  manager->_crowdSFX = crowd;
  // Called once the mixer, ambient sources and crowd are set, since the fade works on the mixer.
  manager->FadeIn();
  GameObject* listener = GameObject::Create("AudioListener", root);
  listener->AddComponent<engine::AudioListener>();
  // Sits on the listener's object, so the probes are sampled from where the sound is heard.
  auto* sampler = listener->AddComponent<SampleHoleMapProbes>();
  sampler->_holeMapProbes = probes;
  // The distances in the mapping below are squared, which spares a square root: 20 m is stored as
  // 400 and 120 m as 14400. The last two values are the level limits, -80 for silence and 0 for
  // full.
  auto* levels = listener->AddComponent<::Talvik::Features::Audio::AudioMixerLevelsByProximity>();
  levels->_audioMixer = out.mixer;
  levels->blendSpeed = 2.0f;
  // Full level within 20 m of the water, silent from 120 m.
  levels->_defaultAttenuationMapping = {20.0f * 20.0f, 120.0f * 120.0f, -80.0f, 0.0f};

  if (biomes) {
    auto layers = ::Talvik::Features::Audio::AmbientLayersSO::Load(*out.mixer);
    // Fills in the layers just where a biome has none, so a biome with its own keeps them. Names
    // without a configuration come back null and are skipped, and a default biome that is also in
    // the list below is not assigned twice.
    auto give = [&](const std::shared_ptr<BiomeArchetypeSO>& biome) {
      if (biome && !biome->_ambientLayersSO) biome->_ambientLayersSO = layers;
    };
    give(biomes->Default());
    for (const char* name : {"Grassland", "Tropical", "Boreal", "Desert", "Savanna"}) give(biomes->GetConfiguration(0, name));
  }

  // Tee markers with the packaged colour names.
  auto* markers = GameObject::Create("TeeBoxMarkers", root)->AddComponent<::Talvik::Features::TeeBoxMarkers::TeeBoxMarkers>();
  markers->_nameMap = ::Talvik::Features::TeeBoxMarkers::TeeNameMapSO::Load();
  // Loads the prefab from the path registered by RegisterAll at the top.
  markers->_markers.push_back(engine::Resources::Load(FeatureTemplates::TeeMarkerPath));

  // Foliage is returned twice, here and inside the features component; the probes, baker and
  // markers are reachable through this list alone.
  out.extensions = {probes, baker, foliage, markers};
  return out;
}

}  // namespace Talvik::Scenes
