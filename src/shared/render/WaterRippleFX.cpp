/*
 * Emits ripple rings for a limited time and animates each one until it is gone. The source copies
 * its prefab, then hands each copy a random life and an end size through Initialize; from there
 * the copy scales itself every frame. Start size, height range and speed reach the ripples through
 * the source's statics, which Awake fills before any spawning.
 */
#include "src/shared/render/WaterRippleFX.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace Talvik::Shared {

void WaterRippleFX::Initialize(float lifeSpan, float xzEndSize) {
  _lifeSpan = lifeSpan;
  _xzEndSize = xzEndSize;
  const float h = WaterRippleFXSource::XZStartSize;
  transform()->SetLocalScale(engine::Vector3(h, WaterRippleFXSource::YSizeStartEnd.x, h));
}

void WaterRippleFX::Update() {
  // A life of 0 ends at once rather than dividing by it.
  float t = _lifeSpan > 0 ? std::clamp(_timer / _lifeSpan, 0.0f, 1.0f) : 1.0f;
  const float start = WaterRippleFXSource::XZStartSize;
  const engine::Vector2 y = WaterRippleFXSource::YSizeStartEnd;
  // Linear from start to end: 0.1 to 2 at t = 0.5 gives 1.05.
  float h = start + t * (_xzEndSize - start);
  float v = y.x + t * (y.y - y.x);
  transform()->SetLocalScale(engine::Vector3(h, v, h));
  // Advances after scaling, so the first frame shows the start size.
  _timer += engine::Time::deltaTime() * WaterRippleFXSource::SpeedMultiplier;
  if (_timer > _lifeSpan) engine::Object::Destroy(gameObject());
}

void WaterRippleFXSource::Awake() {
  XZStartSize = _xzStartSize;
  YSizeStartEnd = _ySizeStartEnd;
  SpeedMultiplier = _speedMultiplier;
}

void WaterRippleFXSource::Update() {
  float age = _spawnTime != 0 ? _timer / _spawnTime : 0.0f;
  float rate = _spawnRateOverTime.Evaluate(age);
  // A rate of 0 (or below) gives no emission this frame.
  if (rate > 0 && _timer - _lastSpawnTime > 1.0f / rate && _ripplePrefab) {
    engine::GameObject* copy = engine::Instantiate(_ripplePrefab, transform()->position(), engine::Quaternion::identity());
    if (auto* ripple = copy ? copy->GetComponent<WaterRippleFX>() : nullptr)
      ripple->Initialize(engine::Random::Range(_lifeSpanMinMax.x, _lifeSpanMinMax.y), _xzEndSize);
    _lastSpawnTime = _timer;
  }
  _timer += engine::Time::deltaTime() * _speedMultiplier;
  if (_timer > _spawnTime) engine::Object::Destroy(gameObject());
}

}  // namespace Talvik::Shared
