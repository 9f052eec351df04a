/*
 * Evaluates a scalar curve from a list of keys and edits that list. The keys are kept in time
 * order, because both evaluation and single-key insertion find their place by binary search. Bulk
 * loading through SetKeys keeps keys that share a time, while AddKey and MoveKey avoid creating a
 * new pair of that kind.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
  float dt = k1.time - k0.time;
  // The negated test sends a NaN span down this exit as well as a zero one, so the division by dt
  // further on is always by a positive number.
  if (!(dt > 0.0f)) return k0.value;
  // Tangents are slopes per unit of time, but the blend runs over t in 0..1, so they are scaled by
  // the segment length: slope 3 over 2 units becomes 6.
  float m0 = k0.outTangent * dt;
  float m1 = k1.inTangent * dt;
  // A step: hold the left value instead of producing inf * 0.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t;
  float t3 = t2 * t;
  // Weights a and d sum to 1 and blend the values; b and c blend the tangents. At t = 0.5 they are
  // 0.5, 0.125, -0.125 and 0.5.
  float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
  float b = t3 - 2.0f * t2 + t;
  float c = t3 - t2;
  float d = -2.0f * t3 + 3.0f * t2;
  return a * k0.value + b * m0 + c * m1 + d * k1.value;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A stable sort keeps the given order of keys that share a time, so the curve arrives at the
  // first of them and leaves from the last.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  _keys = std::move(keys);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({Keyframe(timeStart, value, 0.0f, 0.0f), Keyframe(timeEnd, value, 0.0f, 0.0f)});
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero in the slope, so the curve becomes one key and valueEnd is
  // dropped.
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  return AnimationCurve(
      {Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)});
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  // NaN fails both range tests that follow, and the search would then return end(), which must not
  // be dereferenced.
  if (std::isnan(time)) return _keys.front().value;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // First key strictly after time; its predecessor starts the segment.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  return EvaluateSegment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto at = std::lower_bound(_keys.begin(), _keys.end(), key, ByTime);
  // lower_bound gives the first key that is not earlier, so this one comparison finds a clash.
  if (at != _keys.end() && at->time == key.time) return -1;
  at = _keys.insert(at, key);
  return static_cast<int>(at - _keys.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe moved = key;
  float oldTime = _keys[static_cast<std::size_t>(index)].time;
  // Erasing first keeps the key from clashing with itself and makes the returned index count
  // without it: with times 0, 1, 2, moving key 0 to 1.5 returns 1.
  _keys.erase(_keys.begin() + index);
  auto at = std::lower_bound(_keys.begin(), _keys.end(), moved, ByTime);
  // Two keys never share a time: a clash keeps the key at its old time.
  if (at != _keys.end() && at->time == moved.time) {
    moved.time = oldTime;
    at = std::lower_bound(_keys.begin(), _keys.end(), moved, ByTime);
  }
  at = _keys.insert(at, moved);
  return static_cast<int>(at - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  _keys.erase(_keys.begin() + index);
}

}  // namespace engine
