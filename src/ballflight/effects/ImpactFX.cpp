/*
 * Turns the events of a played-back shot into sounds and particle bursts. OnSimPlaybackStart looks
 * up the hole's effect set, forgets the last shot's brush and plays the club strike; physics
 * events then go to the handler for their type. Water hits play directly, while other collisions,
 * the first brush entry and the last brush exit go through ProcessEvent, which scales them by
 * speed and picks tree or terrain effects. CanPlay has to be asked before _impactFx is used, since
 * that may be null.
 */
#include "src/ballflight/effects/ImpactFX.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "src/ballflight/effects/PooledAudioSource.h"
#include "src/ballflight/effects/TreeImpactFX.h"
#include "src/ballflight/playback/SimPlaybackEngineProvider.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/shared/util/Layers.h"
#include "src/shared/util/NumberText.h"
#include "src/shared/util/PrefabPool.h"
#include "src/shared/util/TerrainUtil.h"

namespace Talvik::Features::Effects {

using ShotSim::PhysicsEvent;
using ShotSim::PhysicsEventType;
using Shared::TerrainType;

namespace {
// Gives where v lies between a and b, held to 0..1: 11.9 between 3.8 and 20 gives 0.5. Equal ends
// give 0, which avoids a division by zero.
float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}
std::string Num(float v) { return Shared::NumberText::Float(v); }
std::string ColliderName(const PhysicsEvent& e) {
  auto* c = e.OtherCollider.get();
  return c ? c->gameObject()->name() : "null";
}
}  // namespace

void ImpactFX::Diagnostic(const std::string& text) const {
  if (_showLogs) engine::Log::Info(text);
}

bool ImpactFX::CanPlay() {
  if (BallImpactAudioSourcePool && PfxParent && _impactFx) return true;
  // A ball not made by the ball manager, or a hole without an effect set: silent, said once.
  if (!_warnedUnwired) {
    // Both causes share this flag, so once one has been reported the other is not.
    _warnedUnwired = true;
    engine::Log::Warning(!_impactFx ? "[ImpactFX] No impact effect set for this hole; impacts play without effects."
                                    : "[ImpactFX] No audio pool or particle parent on this ball; impacts play without effects.");
  }
  return false;
}

void ImpactFX::OnSimPlaybackStart(const ShotSim::SimulationResult& sim) {
  // Dropped first, so that without mappings the previous hole's effects do not carry over.
  _impactFx.reset();
  if (_impactFxMappings) {
    std::int32_t course = 0;
    std::string biome;
    // Without a map or hole info the lookup still runs, with the defaults above.
    if (auto* map = HoleMap::HoleMapProvider::Instance())
      if (auto* info = map->HoleInfo()) {
        course = info->GlobalId;
        biome = info->Biome;
      }
    _impactFx = _impactFxMappings->GetConfiguration(course, biome);
  }
  // A shot that ended inside brush leaves entries behind; the next shot's first brush entry would
  // then not bring the count to 1 and would stay silent.
  _currentBrushTriggers.clear();
  if (sim.Snapshots.empty()) return;
  PlayClubHit(sim.Snapshots.front());
}

void ImpactFX::PlayClubHit(const ShotSim::SimulationSnapshot& snapshot) {
  if (!CanPlay()) return;
  const ImpactFXSO& fx = *_impactFx;
  TerrainType t = Shared::TerrainUtil::SampleTerrainType(snapshot.Position);
  engine::PrefabRef pfx = fx.DefaultClubHitPFX;
  auto sfx = fx.DefaultClubHitSFX;
  if (const ImpactFXGroup* group = ImpactFXSO::FindGroup(fx.SpecificClubHits, t)) {
    if (group->PFX) pfx = group->PFX;
    // The surface t decides the particles, while u may name another surface for the sound alone.
    TerrainType u = t;
    // Without a provider there is no replay and no override: the surface's own sound.
    if (auto* flags = ShotSim::SimPlaybackEngineProvider::Instance()) {
      if (flags->IsReplay()) {
        // A replay works the sound out from where the shot began. A putt from off the green sounds
        // like the green, a full shot from the green sounds like the fairway, and the other cases
        // keep the sampled surface.
        TerrainType s = Shared::TerrainUtil::SampleTerrainType(flags->LastShotStartPosition());
        if (flags->WasPutting()) u = s == TerrainType::Green ? t : TerrainType::Green;
        else u = s == TerrainType::Green ? TerrainType::Fairway : t;
      } else {
        // Outside a replay the override flags decide, and the shot override wins if both are set.
        u = flags->OverrideShotSFX ? TerrainType::Fairway : flags->OverridePuttSFX ? TerrainType::Green : t;
      }
      // Both flags are cleared here, in a replay too, so they do not carry over to the next
      // strike.
      flags->OverrideShotSFX = false;
      flags->OverridePuttSFX = false;
    }
    // If the chosen surface has no group, or its group has no sound, the default strike sound
    // stays.
    if (const ImpactFXGroup* sound = ImpactFXSO::FindGroup(fx.SpecificClubHits, u); sound && sound->SFX)
      sfx = sound->SFX;
  }
  PlayFX(snapshot.Position, pfx, sfx, fx.ClubHitAudioMixerGroup, 1.0f, 1.0f);
  Diagnostic("Impact FX: Club hit ball from " + std::string(engine::EnumName(t)));
}

void ImpactFX::OnSimPlaybackPhysicsEvent(const ShotSim::SimulationResult&, PhysicsEvent e) {
  switch (e.EventType) {
    case PhysicsEventType::Collision: BallCollision(e); break;
    case PhysicsEventType::TriggerEnter: TriggerEnter(e); break;
    case PhysicsEventType::TriggerExit: TriggerExit(e); break;
    default: break;
  }
}

void ImpactFX::ComputeIntensityAndVolume(const PhysicsEvent& e, float& pfxIntensity, float& sfxVolume) const {
  // Only the speed along the normal counts, so a glancing hit is weak: velocity (10, -5, 0)
  // against normal (0, 1, 0) gives 5.
  float f = std::fabs(engine::Vector3::Dot(e.ImpactVelocity, e.ImpactNormal));
  bool collision = e.EventType == PhysicsEventType::Collision;
  engine::Vector2 pfx = collision ? _pfxCollisionSpeedRange : _pfxTriggerSpeedRange;
  engine::Vector2 sfx = collision ? _sfxCollisionSpeedRange : _sfxTriggerSpeedRange;
  pfxIntensity = InverseLerp(pfx.x, pfx.y, f);
  // Below the range the sound is silent, and at its lower end it jumps to the minimum volume. With
  // the default 3.8 to 20 and 0.025, a speed of 11.9 gives 0.025 + 0.975 * 0.5, about 0.51.
  sfxVolume = f < sfx.x ? 0.0f : _sfxMinVolume + (1.0f - _sfxMinVolume) * InverseLerp(sfx.x, sfx.y, f);
}

void ImpactFX::BallCollision(const PhysicsEvent& e) {
  Diagnostic("Impact FX: Ball collided with " + ColliderName(e) + " with a speed of " + Num(e.ImpactSpeed));
  auto* collider = e.OtherCollider.get();
  if (!collider) return;  // gone since the shot was simulated
  if (collider->gameObject()->layer() == Shared::Layers::Get().WaterLayer) {
    if (!CanPlay()) return;
    // Water plays at full strength whatever the speed; without a water group nothing plays, not
    // even the default effects.
    if (const ImpactFXGroup* water = ImpactFXSO::FindGroup(_impactFx->SpecificBallImpacts, TerrainType::Water))
      PlayFX(e.ImpactPoint, water->PFX, water->SFX, _impactFx->BallImpactAudioMixerGroup, 1.0f, 1.0f);
    return;
  }
  ProcessEvent(e);
}

void ImpactFX::TriggerEnter(const PhysicsEvent& e) {
  Diagnostic("Impact FX: Ball entered trigger " + ColliderName(e) + " with a speed of " + Num(e.ImpactSpeed));
  _currentBrushTriggers.emplace_back(e.OtherCollider);
  // Overlapping brush counts as one patch: entering A, entering B, leaving A and leaving B plays
  // only on the first and last of these.
  if (_currentBrushTriggers.size() == 1) ProcessEvent(e);
}

void ImpactFX::TriggerExit(const PhysicsEvent& e) {
  Diagnostic("Impact FX: Ball exited trigger " + ColliderName(e) + " with a speed of " + Num(e.ImpactSpeed));
  auto it = std::find_if(_currentBrushTriggers.begin(), _currentBrushTriggers.end(),
                         [&](const auto& c) { return c.Unchecked() == e.OtherCollider.Unchecked(); });
  // Only one match is removed, so a collider entered twice needs two exits.
  if (it != _currentBrushTriggers.end()) _currentBrushTriggers.erase(it);
  if (_currentBrushTriggers.empty()) ProcessEvent(e);
}

void ImpactFX::ProcessEvent(const PhysicsEvent& e) {
  float pfxIntensity = 0.0f, sfxVolume = 0.0f;
  ComputeIntensityAndVolume(e, pfxIntensity, sfxVolume);
  Diagnostic("Based on " + std::string(engine::EnumName(e.EventType)) + " with speed of " + Num(e.ImpactSpeed) +
             ", pfxIntensity: " + Num(pfxIntensity) + ", sfxVolume: " + Num(sfxVolume));
  auto* collider = e.OtherCollider.get();
  if (!collider || !CanPlay()) return;
  engine::GameObject* go = collider->gameObject();
  // The search starts at the parent, so a tree found above the collider wins over a component on
  // the collider's own object.
  TreeImpactFX* tree = go->Parent() ? go->Parent()->GetComponentInParent<TreeImpactFX>() : nullptr;
  if (!tree) tree = go->GetComponent<TreeImpactFX>();
  engine::AudioMixerGroup* group = _impactFx->BallImpactAudioMixerGroup;
  if (tree) {
    switch (e.EventType) {
      case PhysicsEventType::TriggerExit:
        PlayFX(e.ImpactPoint, tree->TriggerPFX(), tree->TriggerSFX(), group, pfxIntensity, sfxVolume);
        break;
      case PhysicsEventType::TriggerEnter:
        // The special effect comes on top of the regular one, not in its place; a chance of 0.3
        // means about three entries in ten.
        if (engine::Random::value() < _specialTriggerChance)
          PlayFX(e.ImpactPoint, tree->SpecialTriggerPFX(), tree->SpecialTriggerSFX(), group, pfxIntensity, sfxVolume);
        PlayFX(e.ImpactPoint, tree->TriggerPFX(), tree->TriggerSFX(), group, pfxIntensity, sfxVolume);
        break;
      case PhysicsEventType::Collision:
        PlayFX(e.ImpactPoint, tree->CollisionPFX(), tree->CollisionSFX(), group, pfxIntensity, sfxVolume);
        break;
      default:
        engine::Log::Warning("PhysicsEventType not assigned to PhysicsEvent.");
        PlayFX(e.ImpactPoint, nullptr, nullptr, group, pfxIntensity, sfxVolume);
        break;
    }
    return;
  }
  // Anything that is neither a tree nor on the terrain layer plays nothing.
  if (go->layer() != Shared::Layers::Get().TerrainTypeLayer) return;
  TerrainType t = Shared::TerrainUtil::SampleTerrainType(e.ImpactPoint);
  engine::PrefabRef pfx = _impactFx->DefaultBallImpactPFX;
  auto sfx = _impactFx->DefaultBallImpactSFX;
  // Particles and sound are replaced separately, so a group with only particles keeps the default
  // sound.
  if (const ImpactFXGroup* g = ImpactFXSO::FindGroup(_impactFx->SpecificBallImpacts, t)) {
    if (g->PFX) pfx = g->PFX;
    if (g->SFX) sfx = g->SFX;
  }
  PlayFX(e.ImpactPoint, pfx, sfx, group, pfxIntensity, sfxVolume);
}

void ImpactFX::PlayFX(const engine::Vector3& position, const engine::PrefabRef& pfx,
                      const std::shared_ptr<const engine::AudioClip>& sfx, engine::AudioMixerGroup* mixerGroup,
                      float pfxIntensity, float sfxVolume) {
  // The sound is started even at volume 0. A missing pool, copy or audio component skips only the
  // sound, not the particles.
  if (auto* pool = BallImpactAudioSourcePool.get())
    if (engine::GameObject* copy = pool->Get())
      if (auto* source = copy->GetComponent<PooledAudioSource>()) source->Play(sfx, mixerGroup, sfxVolume, 1.0f);
  // An intensity of 0, meaning a speed at or below the particle range, creates no particles.
  if (pfxIntensity > std::numeric_limits<float>::denorm_min() && pfx)
    engine::Instantiate(pfx, position, engine::Quaternion::identity(), PfxParent.get());
}

}  // namespace Talvik::Features::Effects
