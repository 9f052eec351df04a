#pragma once

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace Talvik::Shared {

// One ripple ring: grows flat and wide while its height shrinks, then removes its object.
class WaterRippleFX : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.WaterRippleFX")
 public:
  void Initialize(float lifeSpan, float xzEndSize);

 protected:
  void Update() override;

 private:
  float _lifeSpan = 0;
  float _xzEndSize = 0;
  float _timer = 0;
};

// Emits ripples at its position for a while, at a rate that follows a curve over its age.
class WaterRippleFXSource : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.WaterRippleFXSource")
 public:
  // Scene data.
  engine::AnimationCurve _spawnRateOverTime;
  engine::PrefabRef _ripplePrefab;
  engine::Vector2 _lifeSpanMinMax{3, 8};
  float _xzEndSize = 2;
  float _xzStartSize = 0.1f;
  engine::Vector2 _ySizeStartEnd{0.3f, 0.001f};
  float _spawnTime = 5;
  float _speedMultiplier = 1;

  // Shared by every ripple alive; the source created last sets them.
  static inline float XZStartSize = 0.1f;
  static inline engine::Vector2 YSizeStartEnd{0.3f, 0.001f};
  static inline float SpeedMultiplier = 1;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _timer = 0;
  float _lastSpawnTime = 0;
};

}  // namespace Talvik::Shared
