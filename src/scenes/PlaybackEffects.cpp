/*
 * Builds the objects that give a ball's flight and landing their marks, debris, sound and shadow.
 * Pools hold the divot and pitch decals, the turf clumps and the impact voices, while a particle
 * object throws up grass and leaves. The ball template ties each ball to the impact mappings and
 * the divot effects, and a wind source follows the ball manager's current ball. Most managers are
 * made on an inactive object, given their data and then switched on, because they set themselves
 * up from that data on waking.
 */
#include "src/scenes/PlaybackEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "src/ballflight/ball/GolfBall.h"
#include "src/ballflight/ball/GolfBallLook.h"
#include "src/ballflight/ball/GolfBallShadowControl.h"
#include "src/ballflight/effects/DecalPoolManager.h"
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"
#include "src/ballflight/effects/ImpactFX.h"
#include "src/ballflight/effects/ImpactFXAssets.h"
#include "src/ballflight/effects/PoolDecalFadeout.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/ballflight/effects/RaycastSpawnClump.h"
#include "src/ballflight/effects/ShadowMeshPlacement.h"
#include "src/scenes/DivotLooks.h"
#include "src/scenes/FollowCurrentBall.h"
#include "src/scenes/LandingPitchMarks.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Scenes {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace Features::Effects;

namespace {

// A decal slot: the mark lies flat under the root, which fades it out when its slot is next.
engine::PrefabRef DecalTemplate(const char* name, float width, float length) {
  return engine::MakePrefab(name, [width, length](GameObject& root) {
    GameObject* mark = GameObject::Create("Mark", root.transform());
    // The scale goes on the child, so the root that carries the fade stays unscaled. The renderer
    // gets no material here; the pool holds one for each kind of turf.
    mark->transform()->SetLocalScale({width, 1, length});
    mark->AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::GroundQuad());
    mark->AddComponent<engine::MeshRenderer>();
    root.AddComponent<PoolDecalFadeout>();
  });
}

// Pool must have decalPrefab, grassMat, wildsMat and bunkerMat fields. The prefab and materials
// come by value so that they can be moved in.
template <class Pool>
void BuildDecalPool(engine::Transform* root, const char* name, engine::PrefabRef decal,
                    TurfMaterials materials) {
  GameObject* go = GameObject::Create(name, root);
  go->SetActive(false);  // the ring is made when the manager wakes, after its data
  auto* pool = go->AddComponent<Pool>();
  pool->decalPrefab = std::move(decal);
  pool->grassMat = std::move(materials.grass);
  pool->wildsMat = std::move(materials.wilds);
  pool->bunkerMat = std::move(materials.bunker);
  go->SetActive(true);
}

void BuildClumpPool(engine::Transform* root) {
  auto shadow = DivotLooks::ClumpShadowMaterial();
  // The default layer falls through the ground to reach the cup, so clumps have their own.
  const auto& layers = Shared::Layers::Get();
  const int clumpLayer = static_cast<int>(layers.ClumpLayer);
  // Clumps pass through the default layer, the ball and the hole's layer, so flying turf cannot
  // knock a ball off its path. The rule is set by layer pair and so holds for everything on
  // clumpLayer, not just for this pool.
  for (int other : {0, static_cast<int>(layers.GolfBallLayer), static_cast<int>(layers.HoleLayer)})
    engine::Physics::IgnoreLayerCollision(clumpLayer, other);
  GameObject* go = GameObject::Create("Divot_Clumps_Pool_Manager", root);
  go->SetActive(false);
  auto* pool = go->AddComponent<Divot_Clumps_Pool_Manager>();
  // The base prefab carries what a clump needs to land: layer, collider and shadow. The shadow
  // plane's scale is 0.03 larger than the collider in both directions, so it shows around the
  // clump.
  pool->basePrefab = engine::MakePrefab("DivotClump", [shadow, clumpLayer](GameObject& clump) {
    clump.SetLayer(clumpLayer);
    clump.AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::ClumpMesh());
    clump.AddComponent<engine::MeshRenderer>();
    clump.AddComponent<engine::BoxCollider>()->SetSize({0.06f, 0.024f, 0.04f});
    GameObject* plane = GameObject::Create("ShadowPlane", clump.transform());
    plane->transform()->SetLocalScale({0.09f, 1, 0.07f});
    plane->AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::GroundQuad());
    plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(shadow);
    auto* placement = clump.AddComponent<ShadowMeshPlacement>();
    placement->groundMask = Shared::Layers::Get().TerrainTypeLayerMask;
  });
  // Shapes carry a mesh and renderer alone; layer, collider and shadow belong to basePrefab.
  // Another shape needs just another name in this list.
  for (const char* shape : {"ClumpShapeA", "ClumpShapeB", "ClumpShapeC"})
    pool->clumpShapes.push_back(engine::MakePrefab(shape, [](GameObject& s) {
      s.AddComponent<engine::MeshFilter>()->SetMesh(DivotLooks::ClumpMesh());
      s.AddComponent<engine::MeshRenderer>();
    }));
  TurfMaterials turf = DivotLooks::ClumpMaterials();
  pool->grassMat = std::move(turf.grass);
  pool->wildsMat = std::move(turf.wilds);
  pool->bunkerMat = std::move(turf.bunker);
  go->SetActive(true);
}

// Turf and leaf bits thrown up by a divot; the group stays hidden until the divot plays.
void BurstGroup(GameObject* fx, const char* group, const char* clumps, Color colour) {
  // One material serves both groups, since the colour is set on each particle system.
  static const auto material = [] {
    auto m = std::make_shared<engine::Material>("Talvik/ParticleBillboard");
    m->SetRenderQueue(3000);
    return m;
  }();
  GameObject* g = GameObject::Create(group, fx->transform());
  GameObject* c = GameObject::Create(clumps, g->transform());
  auto* ps = c->AddComponent<engine::ParticleSystem>();
  // Keeps the burst from going off when the effects object is switched on.
  ps->main.playOnAwake = false;
  ps->main.duration = 0.1f;
  ps->main.startColor = colour;
  ps->main.startSize = engine::MinMaxCurve(0.03f, 0.07f);
  ps->main.startSpeed = engine::MinMaxCurve(1.5f, 3.5f);
  ps->main.startLifetime = engine::MinMaxCurve(0.6f, 1.2f);
  // With full gravity, 9.81 metres per second squared, a bit thrown straight up at 3.5 rises about
  // 0.6 and is back after 0.7 seconds, within the longest lifetime of 1.2.
  ps->main.gravityModifier = 1.0f;
  ps->emission.burstCount = 20;
  ps->emitSpread = 0.5f;
  c->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(material);
  c->AddComponent<RaycastSpawnClump>();
}

PlayParticles* BuildDivotEffects(engine::Transform* root) {
  BuildDecalPool<DivotDecalPoolManager>(root, "DivotDecalPoolManager",
                                        DecalTemplate("DivotDecal", DivotLooks::DivotWidth, DivotLooks::DivotLength),
                                        DivotLooks::DivotMaterials());
  BuildDecalPool<PitchDecalPoolManager>(root, "PitchDecalPoolManager",
                                        DecalTemplate("PitchDecal", DivotLooks::PitchSize, DivotLooks::PitchSize),
                                        DivotLooks::PitchMaterials());
  BuildClumpPool(root);

  GameObject* fxObject = GameObject::Create(PlaybackEffects::DivotEffectsName, root);
  fxObject->SetActive(false);  // the groups and clump systems are found when it wakes
  BurstGroup(fxObject, "VFX_Grass", "GrassDivotClumps", {0.30f, 0.45f, 0.15f, 1});
  BurstGroup(fxObject, "VFX_DryLeaves", "DryLeavesDivotClumps", {0.45f, 0.36f, 0.18f, 1});
  // Added once both groups exist and while the object is inactive, so that waking finds the groups
  // as well as the presets, direction and offset set below.
  auto* fx = fxObject->AddComponent<PlayParticles>();
  const auto presets = DivotLooks::Presets();
  fx->presetsDivot = presets;
  fx->presetsClumps = presets;
  fx->presetsPitch = presets;
  fx->direction = fxObject->transform();  // clumps fly down the hole (+z)
  fx->RayOffset = 0.5f;
  fxObject->SetActive(true);
  return fx;
}

std::shared_ptr<ImpactFXMappingsSO> LoadImpactMappings(engine::AudioMixer& mixer) {
  // Templates and mixer groups are in place before the mappings are loaded against the same mixer.
  // BuildBallWind also takes its group from this mixer, so this has to run before it.
  ImpactFXAssets::RegisterTemplates();
  ImpactFXAssets::AddMixerGroups(mixer);  // a mixer without them gets them here
  return ImpactFXAssets::LoadMappings(mixer);
}

Shared::PrefabPool* BuildAudioPool(engine::Transform* root) {
  GameObject* go = GameObject::Create(PlaybackEffects::AudioPoolName, root);
  go->SetActive(false);
  auto* pool = go->AddComponent<Shared::PrefabPool>();
  pool->_prefab = engine::MakePrefab("Impact audio", [](GameObject& voice) { voice.AddComponent<PooledAudioSource>(); });
  go->SetActive(true);
  return pool;
}

// A unit quad facing -z with uvs 0..1, the shape the ball's shadow control turns to the ground.
std::shared_ptr<engine::Mesh> ShadowQuad() {
  static const std::shared_ptr<engine::Mesh> quad = [] {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    mesh->SetUVs(0, std::vector<engine::Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The winding sets the facing: 0, 2, 1 runs clockwise seen from -z. Reversing it would turn
    // the quad's front to +z.
    const int triangles[] = {0, 2, 1, 0, 3, 2};
    mesh->SetTriangles(triangles, 0);
    return mesh;
  }();
  return quad;
}

// The ball's shadow plane, a few ball widths across; it is placed in world space, so the
// ball's own motion never tilts it.
void AddBallShadow(GameObject& root, Features::Ball::GolfBall* ball) {
  GameObject* plane = GameObject::Create("BallShadow", root.transform());
  // Takes the ball's layer, so BallTemplate must set the root's layer before calling this.
  plane->SetLayer(root.layer());
  plane->AddComponent<engine::MeshFilter>()->SetMesh(ShadowQuad());
  // A new material for each ball, so a change to one shadow's material leaves the others alone;
  // the quad is shared.
  auto material = std::make_shared<engine::Material>("Talvik/GolfBallShadow");
  material->SetColor(engine::Color(0, 0, 0, 1));
  plane->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  const float size = Features::Ball::GolfBall::TypicalBallRadius * 3;
  plane->transform()->SetLocalScale({size, size, size});
  auto* shadow = root.AddComponent<Features::Ball::GolfBallShadowControl>();
  shadow->_golfBall = ball;
  shadow->_shadowPlane = plane;
}

// The build function keeps the mappings alive through its shared pointer but holds the divot
// effects by reference, as the scene owns them. The name differs with the shadow, so the two kinds
// of ball can be told apart.
engine::PrefabRef BallTemplate(std::shared_ptr<ImpactFXMappingsSO> mappings, PlayParticles* divots, bool ballShadow) {
  engine::Ref<PlayParticles> marks(divots);
  return engine::MakePrefab(ballShadow ? "GolfBallWithShadow" : "GolfBall", [mappings, marks, ballShadow](GameObject& root) {
    root.SetTag("Ball");
    root.SetLayer(static_cast<int>(Shared::Layers::Get().GolfBallLayer));
    Features::Ball::GolfBallLook::Dress(root);
    auto* ball = root.AddComponent<Features::Ball::GolfBall>();
    root.AddComponent<ImpactFX>()->_impactFxMappings = mappings;
    root.AddComponent<LandingPitchMarks>()->marks = marks;
    if (ballShadow) AddBallShadow(root, ball);
  });
}

Features::Wind::WindBySpeed* BuildBallWind(engine::Transform* root, engine::AudioMixer& mixer,
                                           Features::Ball::GolfBallManager* balls) {
  GameObject* go = GameObject::Create(PlaybackEffects::BallWindName, root);
  go->SetActive(false);  // its source is made when it wakes, from its data
  auto* wind = go->AddComponent<Features::Wind::WindBySpeed>();
  wind->_resource = engine::AudioClip::LoadPackaged(PlaybackEffects::BallWindSound);
  // Uses the mixer's first group, or none if it has no groups. The pointer is a plain one into the
  // mixer, which must outlive the wind source.
  wind->_audioMixerGroup = mixer.groups().empty() ? nullptr : mixer.groups().front().get();
  // Squared metres moved per frame over the frame time: at 60 frames a second a ball at
  // 18 m/s gives 5.4, one at 70 m/s 82.
  wind->_volumeSpeedRange = {5.0f, 80.0f};
  go->AddComponent<FollowCurrentBall>()->balls = balls;
  go->SetActive(true);
  return wind;
}

}  // namespace

// The order follows the dependencies: the ball template needs the mappings and divots, the manager
// needs the audio pool and particle parent, and the wind needs the manager. The returned pointers
// refer to objects made under `root`.
PlaybackEffects BuildPlaybackEffects(engine::Transform* root, engine::AudioMixer& mixer, bool ballShadow) {
  PlaybackEffects out;
  out.mappings = LoadImpactMappings(mixer);
  out.audioPool = BuildAudioPool(root);
  out.particleParent = GameObject::Create(PlaybackEffects::ParticleParentName, root)->transform();
  out.divots = BuildDivotEffects(root);

  GameObject* ballObject = GameObject::Create("GolfBallManager", root);
  out.balls = ballObject->AddComponent<Features::Ball::TypicalGolfBallManager>();
  out.balls->_defaultBallTemplate = BallTemplate(out.mappings, out.divots, ballShadow);
  out.balls->_audioSourcePool = out.audioPool;
  out.balls->_pfxParent = out.particleParent;
  ballObject->AddComponent<Features::Ball::GolfBallManagerProvider>();

  out.wind = BuildBallWind(root, mixer, out.balls);
  return out;
}

}  // namespace Talvik::Scenes
