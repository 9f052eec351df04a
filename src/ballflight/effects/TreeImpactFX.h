#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"

namespace Talvik::Features::Effects {

// The effects a tree or brush plays when the ball hits it or passes through it.
class TreeImpactFX final : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Features.Effects.TreeImpactFX")
 public:
  // Scene data.
  engine::PrefabRef _collisionPFX, _triggerPFX, _specialTriggerPFX;
  std::shared_ptr<const engine::AudioClip> _collisionSFX, _triggerSFX, _specialTriggerSFX;

  const engine::PrefabRef& CollisionPFX() const { return _collisionPFX; }
  const std::shared_ptr<const engine::AudioClip>& CollisionSFX() const { return _collisionSFX; }
  const engine::PrefabRef& TriggerPFX() const { return _triggerPFX; }
  const std::shared_ptr<const engine::AudioClip>& TriggerSFX() const { return _triggerSFX; }
  const engine::PrefabRef& SpecialTriggerPFX() const { return _specialTriggerPFX; }
  const std::shared_ptr<const engine::AudioClip>& SpecialTriggerSFX() const { return _specialTriggerSFX; }
};

}  // namespace Talvik::Features::Effects
