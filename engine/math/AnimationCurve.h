#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One key of a curve; tangents are slopes (value per unit of time).
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

constexpr bool operator==(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

// Keys sorted by time, evaluated by cubic Hermite interpolation between neighbours and
// held at the first and last value outside them. A value type: copies are independent.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

  // 0 for a curve without keys. An infinite tangent makes the segment a step.
  float Evaluate(float time) const;

  // Inserts in time order and returns the index, or -1 (nothing added) when a key already
  // sits at that time. The (time, value) form gets zero tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  int AddKey(const Keyframe& key);
  // Replaces key `index` (re-sorted by time; a time taken by another key keeps the old time);
  // returns its new index, -1 for a bad index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void ClearKeys() { _keys.clear(); }

  const std::vector<Keyframe>& keys() const { return _keys; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(_keys.size()); }
  const Keyframe& operator[](int index) const { return _keys.at(static_cast<std::size_t>(index)); }

  friend bool operator==(const AnimationCurve& a, const AnimationCurve& b) { return a._keys == b._keys; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
