#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// What a tween drives on its target; one running tween per (target, kind).
enum class TweenKind { AnchoredPosition, Alpha, Position, LocalScale, Color, Value };

// Identifies one started tween; 0 is none.
struct TweenId {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenId&) const = default;
};

template <class T>
struct TweenSpec {
  const Object* target = nullptr;    // identity and lifetime: a destroyed target ends the tween silently
  TweenKind kind = TweenKind::Value;
  std::function<T()> get;            // read once when the tween starts
  std::function<void(T)> set;
  T to{};
  float duration = 0;                // <= 0 (or not finite): set at once
  std::optional<AnimationCurve> curve;  // eased progress; none is linear
  bool unscaledTime = false;
  std::function<void()> onComplete;
};

// Value tweens over game time. A new tween of the same kind on the same target stops the
// running one (without its completion). Tweens advance from the frame after they start, so a
// tween of t seconds lands in the same frame as a wait of t seconds started with it.
class Tweens {
 public:
  static TweenId Start(TweenSpec<float> spec);
  static TweenId Start(TweenSpec<Vector2> spec);
  static TweenId Start(TweenSpec<Vector3> spec);
  static TweenId Start(TweenSpec<Color> spec);

  static bool IsRunning(TweenId id);
  static bool IsTweening(const Object* target, TweenKind kind);
  // Stops it where it is; with complete, jumps to the end value and runs the completion.
  static void Kill(TweenId id, bool complete = false);
  static void KillAll(const Object* target);
  static int runningCount();

  // Advances every tween by this frame's time; the frame loop calls it after LateUpdate.
  static void Update();
  static void InstallFrameHook();
  static void Clear();
};

}  // namespace engine
