/*
 * Turns a strike or landing into visuals that suit the ground. RaycastSurface does the detection:
 * it casts a ray, matches the surface key against a preset list and leaves the outcome in members
 * such as surfaceName, PresetIndex and finalrotation. The spawn methods take their decal or clump
 * from a pool and read surfaceName from that shared state, so a detection has to come first.
 * PlayAll runs the full chain of detection, divot decal, clump and particle burst, while Update
 * triggers it or a pitch mark from the keyboard.
 */
#include "src/ballflight/effects/PlayParticles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "src/ballflight/effects/DecalPoolManager.h"
#include "src/ballflight/effects/Divot_Clumps_Pool_Manager.h"
#include "src/ballflight/effects/DivotProjectile.h"
#include "src/ballflight/effects/RaycastSpawnClump.h"
#include "src/ballflight/effects/SurfaceKeyCache.h"
#include "src/devtools/UI_GrassType.h"
#include "src/shared/util/NumberText.h"
#include "src/shared/util/Layers.h"

namespace Talvik::Features::Effects {

using engine::Vector3;

namespace {
std::string Lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
bool EqualsIgnoreCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Shared by decals and clumps so that both show the same ground colours. The current game time is
// stamped as the start time, so this belongs at the moment of spawning.
void WriteLook(engine::MaterialPropertyBlock& b, const GrassTypePreset& p, float hitPower) {
  b.SetFloat("_HitPower", hitPower);
  b.SetFloat("_StartTime", engine::Time::time());
  b.SetFloat("_SurfaceType", p.surfaceType);
  b.SetFloat("_MainTexValue", p.mainTexValue);
  b.SetFloat("_MainTexContrast", p.mainTexContrast);
  b.SetFloat("_Desaturate", p.desaturate);
  b.SetColor("_GroundTintColor", p.groundTintColor);
  b.SetColor("_GrungeColor", p.grungeColor);
  b.SetFloat("_GrassTiling", p.grassTiling);
  b.SetFloat("_GroundTiling", p.groundTiling);
}
}  // namespace

void PlayParticles::Awake() {
  auto collect = [this](const char* name, engine::Ref<engine::GameObject>& group,
                        std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    engine::GameObject* g = gameObject()->FindChild(name);
    if (!g) return;
    // Both groups stay hidden until PlayAll activates the one that fits the surface. The search
    // below passes true so that it still finds systems in the now inactive children.
    g->SetActive(false);
    group = g;
    for (auto* ps : g->GetComponentsInChildren<engine::ParticleSystem>(true)) systems.emplace_back(ps);
  };
  collect("VFX_Grass", _grassGroup, _grassSystems);
  collect("VFX_DryLeaves", _leavesGroup, _leavesSystems);
  auto clump = [this](const char* path) -> RaycastSpawnClump* {
    engine::GameObject* g = gameObject()->FindChild(path);
    RaycastSpawnClump* s = g ? g->GetComponent<RaycastSpawnClump>() : nullptr;
    // A missing script is logged but not fatal: the reference stays null and PlayAll skips its
    // setup.
    if (!s) engine::Log::Error("Could not find VFX_Grass/GrassDivotClumps under " + gameObject()->name());
    return s;
  };
  GrassClumpSystemSpawnScript = clump("VFX_Grass/GrassDivotClumps");
  WildsClumpSystemSpawnScript = clump("VFX_DryLeaves/DryLeavesDivotClumps");
  terrainMask = Shared::Layers::Get().TerrainTypeLayerMask;
}

// R places a pitch mark and Space a full divot under the mouse pointer. If both go down in the
// same frame, R wins.
void PlayParticles::Update() {
  bool pitch = engine::Keyboard::GetKeyDown(engine::KeyCode::R);
  bool divot = !pitch && engine::Keyboard::GetKeyDown(engine::KeyCode::Space);
  if (!pitch && !divot) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !engine::Mouse::present()) return;
  engine::Vector2 m = engine::Mouse::position();
  engine::Ray ray = cam->ScreenPointToRay(Vector3(m.x, m.y, 0));
  engine::RaycastHit hit;
  if (pitch) {
    // Success means that PresetIndex points at a non-null entry of presetsPitch, which the
    // dereference below relies on.
    if (!RaycastSurface(ray.origin, ray.direction, 1000.0f, hit, 0.0f, presetsPitch) || presetsPitch.empty()) return;
    SpawnPitchDecal(hit.point, finalrotation, *presetsPitch[static_cast<std::size_t>(std::clamp<int>(PresetIndex, 0, presetsPitch.size() - 1))],
                    static_cast<float>(engine::Random::Range(0, 4)), HitPower);
    return;
  }
  if (!RaycastSurface(ray.origin, ray.direction, 1000.0f, hit, 0.0f, presetsDivot)) return;
  // PlayAll casts downwards from this object's own position, so the object is first moved 0.05 off
  // the surface; a ray starting exactly on the ground could miss it.
  transform()->SetPosition(hit.point + hit.normal * 0.05f);
  PlayAll();
}

// Blends the three corner colours of the hit triangle. Transparent black stands for "no colour":
// no mesh collider, no triangle, too few colours or an index out of range.
engine::Color PlayParticles::VertexColorAt(const engine::RaycastHit& hit) {
  auto* mc = dynamic_cast<engine::MeshCollider*>(hit.collider.get());
  if (!mc || !mc->sharedMesh() || hit.triangleIndex < 0) return engine::Color(0, 0, 0, 0);
  const auto& mesh = *mc->sharedMesh();
  std::vector<engine::Color32> colors = mesh.colors32();
  if (colors.size() < mesh.vertices().size()) return engine::Color(0, 0, 0, 0);
  std::vector<int> tris = mesh.triangles();
  // Each triangle takes three consecutive indices, so triangle 2 uses entries 6, 7 and 8.
  std::size_t t = static_cast<std::size_t>(hit.triangleIndex) * 3;
  if (t + 2 >= tris.size()) return engine::Color(0, 0, 0, 0);
  int i[3] = {tris[t], tris[t + 1], tris[t + 2]};
  for (int k : i)
    if (k < 0 || static_cast<std::size_t>(k) >= colors.size()) return engine::Color(0, 0, 0, 0);
  // The barycentric weights say how close the hit is to each corner. Red values 255, 0 and 0 with
  // weights 0.5, 0.25 and 0.25 give 127.5 / 255 = 0.5.
  const Vector3 w = hit.barycentricCoordinate;
  auto ch = [&](auto get) {
    return (get(colors[i[0]]) * w.x + get(colors[i[1]]) * w.y + get(colors[i[2]]) * w.z) / 255.0f;
  };
  return engine::Color(ch([](const engine::Color32& c) { return float(c.r); }),
                       ch([](const engine::Color32& c) { return float(c.g); }),
                       ch([](const engine::Color32& c) { return float(c.b); }),
                       ch([](const engine::Color32& c) { return float(c.a); }));
}

// Keeps the forward axis f and only rolls around it, turning the up axis towards the normal n.
// Strength s is clamped to 0..1: 0 keeps the present roll and 1 aligns as far as a roll can.
engine::Quaternion PlayParticles::BuildRotationKeepForward(Vector3 f, Vector3 u, Vector3 n, float s) {
  f = f.sqrMagnitude() < 1e-12f ? Vector3::forward() : f.normalized();
  Vector3 pn = Vector3::ProjectOnPlane(n, f);
  // A normal parallel to f leaves nothing after projection and could not be normalized. World up
  // replaces it, or world right when f is itself nearly vertical and up would vanish too.
  if (pn.sqrMagnitude() < 1e-8f)
    pn = Vector3::ProjectOnPlane(std::fabs(f.y) > 0.99f ? Vector3::right() : Vector3::up(), f);
  pn = pn.normalized();
  Vector3 pu = Vector3::ProjectOnPlane(u, f);
  pu = pu.sqrMagnitude() < 1e-8f ? pn : pu.normalized();
  // The angle is signed around f, the same axis that AngleAxis turns about, so the roll goes the
  // right way. With 30 degrees between the two and s = 0.5, the roll is 15.
  float roll = Vector3::SignedAngle(pu, pn, f) * std::clamp(s, 0.0f, 1.0f);
  Vector3 up = engine::Quaternion::AngleAxis(roll, f) * pu;
  return engine::Quaternion::LookRotation(f, up);
}

// Returns true only when the ray hits and a preset tag occurs in the surface key; otherwise hit is
// cleared. A hit without a matching preset still updates _lastHitNormal and finalrotation, but
// leaves the surface fields and PresetIndex from the earlier detection.
bool PlayParticles::RaycastSurface(const Vector3& origin, const Vector3& dir, float distance, engine::RaycastHit& hit,
                                   float offset, const std::vector<std::shared_ptr<GrassTypePreset>>& presets) {
  if (!engine::Physics::Raycast(origin + Vector3(0, offset, 0), dir, hit, distance, terrainMask)) {
    hit = {};
    return false;
  }
  _lastHitNormal = hit.normal;
  finalrotation = BuildRotationKeepForward(transform()->forward(), transform()->up(), hit.normal, 1.0f);
  engine::Color c = VertexColorAt(hit);
  // A colour of all zeros means that none was found, so the debug text is left alone.
  if (c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a >= 1e-10f) {
    auto f2 = [](float v) { return Shared::NumberText::Fixed(v, 2); };
    Dev::UI_GrassType::Set("[PlayParticles] Vtx RGBA=(" + f2(c.r) + "," + f2(c.g) + "," + f2(c.b) + "," + f2(c.a) + ")");
  }
  std::string m = SurfaceKeyCache::Get(hit.collider.get());
  // The first preset whose tag is contained in the key supplies the surface type for
  // DecideSurface, so list order matters when several tags fit. Null presets and empty tags are
  // passed over.
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const auto& p = presets[i];
    if (!p || p->tag.empty() || !ContainsIgnoreCase(m, p->tag)) continue;
    SurfaceDecision d = DecideSurface(m, c, p->surfaceType, limits);
    surfaceName = d.family;
    _lastSurfaceTag = d.tag;
    std::string family = Lower(d.family);
    surfaceType = family == "wilds" ? 1.0f : family == "bunker" ? 2.0f : 0.0f;
    // The decision may name another tag than the preset that led to it. If preset 0 matched but
    // the decided tag belongs to preset 1, PresetIndex becomes 1; with no preset for that tag it
    // stays 0.
    PresetIndex = static_cast<int>(i);
    for (std::size_t j = 0; j < presets.size(); ++j)
      if (presets[j] && EqualsIgnoreCase(presets[j]->tag, d.tag)) {
        PresetIndex = static_cast<int>(j);
        break;
      }
    Dev::UI_GrassType::Append("[RaycastSurface] Family=" + d.family + ", Tag=" + d.tag + " (Mat=" + m + ")");
    return true;
  }
  Dev::UI_GrassType::Append("[RaycastSurface] No preset matched. Mat=" + m + ", Col=" +
                            (hit.collider ? hit.collider->gameObject()->name() : std::string()));
  hit = {};
  return false;
}

namespace {

// Both decal kinds take the same look; only their pool, size and log name differ.
engine::GameObject* SpawnDecal(DecalPoolManager* pool, const char* kind, const std::string& surfaceName,
                               const Vector3& hitPoint, const engine::Quaternion& rot, const GrassTypePreset& p,
                               float idx, float hitPower, float baseScale, float powerScale) {
  // The decal is raised by 0.02 to keep it from coinciding with the ground surface.
  engine::GameObject* go = pool ? pool->Spawn(p.surfaceType, surfaceName, hitPoint + Vector3(0, 0.02f, 0), rot,
                                              [&](engine::MaterialPropertyBlock& b) {
                                                b.SetFloat("_Index", idx);
                                                // PoolDecalFadeout::StartFade writes 0 to this
                                                // property, so a reused decal needs it back at 1.
                                                b.SetFloat("_FadeOutSwitch", 1.0f);
                                                WriteLook(b, p, hitPower);
                                              })
                                : nullptr;
  if (!go) {
    engine::Log::Warning(std::string("[PlayParticles] Failed to spawn a ") + kind + " decal");
    return nullptr;
  }
  // At hit power 1 a divot is scaled to 0.8 + 0.15 = 0.95 and a pitch mark to 1.0 + 0.25 = 1.25.
  go->transform()->SetLocalScale(Vector3::one() * (baseScale + powerScale * hitPower));
  return go;
}

}  // namespace

engine::GameObject* PlayParticles::SpawnDivotDecal(const Vector3& hitPoint, const engine::Quaternion& rot,
                                                   const GrassTypePreset& p, float idx, float hitPower) {
  return SpawnDecal(DivotDecalPoolManager::Instance(), "divot", surfaceName, hitPoint, rot, p, idx, hitPower, 0.8f,
                    0.15f);
}

engine::GameObject* PlayParticles::SpawnPitchDecal(const Vector3& hitPoint, const engine::Quaternion& rot,
                                                   const GrassTypePreset& p, float idx, float hitPower) {
  return SpawnDecal(PitchDecalPoolManager::Instance(), "pitch", surfaceName, hitPoint, rot, p, idx, hitPower, 1.0f,
                    0.25f);
}

DivotProjectile* PlayParticles::SpawnDivotClump(const engine::RaycastHit& hit, engine::Transform* dir,
                                                const GrassTypePreset& p, const engine::Quaternion& rot, float idx,
                                                float hitPower) {
  auto* pool = Divot_Clumps_Pool_Manager::Instance();
  // Drawn before the pool call, so the callback writes the same values however often it is run.
  float seed = engine::Random::Range(0.0f, 1.0f);
  float times = engine::Random::Range(1.0f, 2.0f);
  DivotProjectile* clump =
      pool ? pool->SpawnDivot(static_cast<int>(idx), p.surfaceType, surfaceName, hit.point + hit.normal * 0.05f, dir, rot,
                              divotLaunchPowerRange,
                              [&](engine::MaterialPropertyBlock& b) {
                                WriteLook(b, p, hitPower);
                                b.SetFloat("_BendSpeed", BendSpeed);
                                b.SetFloat("_MaxAngle", MaxBendAngle);
                                b.SetFloat("_LiftAmplitude", LiftAmplitude);
                                b.SetFloat("_SideAmplitude", SideAmplitude);
                                b.SetFloat("_Seed", seed);
                                b.SetFloat("_Times", times);
                              })
           : nullptr;
  if (!clump) {
    engine::Log::Warning("[PlayParticles] Failed to spawn divot clump.");
    return nullptr;
  }
  // Hit power 1 gives a scale of 1.5 + 0.3 = 1.8.
  clump->transform()->SetLocalScale(Vector3::one() * (1.5f + 0.3f * hitPower));
  return clump;
}

// Detects the ground below this object and spawns everything for one strike. Nothing is spawned
// when no divot preset matches.
void PlayParticles::PlayAll() {
  // One draw serves the decal, the clump and the clump particles, so they all use the same
  // variant.
  index = static_cast<float>(engine::Random::Range(0, 9));
  engine::RaycastHit hit;
  // The 5 units are measured from the raised start: with a RayOffset of 1 the ray reaches 4 below
  // the object.
  if (presetsDivot.empty() || !RaycastSurface(transform()->position(), Vector3::down(), 5.0f, hit, RayOffset, presetsDivot))
    return;
  const auto& divotPreset = presetsDivot[static_cast<std::size_t>(std::clamp<int>(PresetIndex, 0, presetsDivot.size() - 1))];
  std::shared_ptr<GrassTypePreset> clumpPreset;
  for (const auto& p : presetsClumps)
    if (p && EqualsIgnoreCase(p->tag, _lastSurfaceTag)) {
      clumpPreset = p;
      break;
    }
  // With no clump preset for the detected tag the first one stands in; if that is null or the list
  // is empty, no clump is thrown.
  if (!clumpPreset && !presetsClumps.empty()) clumpPreset = presetsClumps.front();
  if (divotPreset) SpawnDivotDecal(hit.point, finalrotation, *divotPreset, index, HitPower);
  if (clumpPreset) SpawnDivotClump(hit, direction.get(), *clumpPreset, finalrotation, index, HitPower);
  float kind = std::nearbyint(surfaceType);
  auto burst = [&](RaycastSpawnClump* script, engine::Ref<engine::GameObject>& on, engine::Ref<engine::GameObject>& off,
                   std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    // Set up before the group is activated and played, so the first particles already have the
    // right look. The preset passed on may be null.
    if (script) script->SetupGrassClumpParticles(clumpPreset.get(), index);
    if (auto* g = on.get()) g->SetActive(true);
    if (auto* g = off.get()) g->SetActive(false);
    for (auto& ps : systems)
      if (auto* s = ps.get()) s->Play(true);
  };
  // Kind 0 plays grass and kind 1 dry leaves. Bunkers, kind 2, match neither branch, so no burst
  // is played and both groups stay as they were.
  if (kind <= 0.0f) burst(GrassClumpSystemSpawnScript.get(), _grassGroup, _leavesGroup, _grassSystems);
  else if (kind == 1.0f) burst(WildsClumpSystemSpawnScript.get(), _leavesGroup, _grassGroup, _leavesSystems);
}

}  // namespace Talvik::Features::Effects
