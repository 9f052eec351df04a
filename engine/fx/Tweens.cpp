/*
 * Keeps a process-wide list of running tweens and moves each one by frame time. Starting a tween
 * captures its first value and its setter in one type-free callback, so a single update loop
 * serves floats, vectors and colors. Stopping only marks an entry dead; the sweep at the end of an
 * update frees it, which lets callbacks start or stop tweens during the walk.
 */
#include "engine/fx/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
// Progress is not clamped, so a curve may overshoot: from 0 to 10 at progress 1.2 gives 12.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
Color Lerp(Color a, Color b, float t) { return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)}; }

struct Running {
  TweenId id;
  const Object* target = nullptr;
  std::shared_ptr<detail::LifeToken> life;
  TweenKind kind = TweenKind::Value;
  float duration = 0;
  float elapsed = 0;
  bool unscaled = false;
  int startFrame = 0;
  bool dead = false;
  std::optional<AnimationCurve> curve;
  std::function<void(float)> apply;  // eased progress to the target
  std::function<void()> onComplete;

  // The shared life token outlives the target, so this test never touches the raw target pointer.
  // A tween without a target has no token and is never gone.
  bool TargetGone() const { return life && !life->alive; }
};

struct TweenState {
  // Each entry has its own heap allocation, so a reference to it holds when a callback appends and
  // the vector reallocates.
  std::vector<std::unique_ptr<Running>> tweens;
  std::uint64_t nextId = 0;
  int hook = 0;
  bool updating = false;
};

TweenState& State() {
  static TweenState state;
  return state;
}

Running* Find(TweenId id) {
  for (auto& t : State().tweens)
    if (t->id == id && !t->dead) return t.get();
  return nullptr;
}

void Finish(Running& t) {
  // Marked dead before the callbacks run, so a completion that kills this id finds nothing and
  // cannot finish it twice.
  t.dead = true;
  if (t.TargetGone()) return;
  // The end value goes through the curve too: a curve that ends at 0 puts the target back at its
  // start value.
  t.apply(t.curve ? t.curve->Evaluate(1.0f) : 1.0f);
  if (t.onComplete) {
    auto done = std::move(t.onComplete);
    done();
  }
}

template <class T>
TweenId StartTween(TweenSpec<T> spec) {
  if (!spec.get || !spec.set) {
    Log::Error("A tween needs a getter and a setter");
    return {};
  }
  auto& s = State();
  for (auto& t : s.tweens)
    if (!t->dead && spec.target && t->target == spec.target && t->kind == spec.kind) t->dead = true;
  auto t = std::make_unique<Running>();
  t->id = TweenId{++s.nextId};
  t->target = spec.target;
  if (spec.target) t->life = spec.target->LifeToken();
  t->kind = spec.kind;
  // Negative, NaN and infinite durations become 0. Those tweens finish below, so the update never
  // divides by zero.
  t->duration = std::isfinite(spec.duration) && spec.duration > 0 ? spec.duration : 0;
  t->unscaled = spec.unscaledTime;
  t->startFrame = Time::frameCount();
  t->curve = std::move(spec.curve);
  t->onComplete = std::move(spec.onComplete);
  const T from = spec.get();
  t->apply = [from, to = spec.to, set = std::move(spec.set)](float eased) { set(Lerp(from, to, eased)); };
  const TweenId id = t->id;
  Running& ref = *t;
  s.tweens.push_back(std::move(t));
  // An instant tween runs its setter and completion before the caller has the id, and its dead
  // entry waits for the next sweep.
  if (ref.duration == 0) Finish(ref);
  return id;
}

}  // namespace

TweenId Tweens::Start(TweenSpec<float> spec) { return StartTween(std::move(spec)); }
TweenId Tweens::Start(TweenSpec<Vector2> spec) { return StartTween(std::move(spec)); }
TweenId Tweens::Start(TweenSpec<Vector3> spec) { return StartTween(std::move(spec)); }
TweenId Tweens::Start(TweenSpec<Color> spec) { return StartTween(std::move(spec)); }

bool Tweens::IsRunning(TweenId id) {
  Running* t = Find(id);
  return t && !t->TargetGone();
}

bool Tweens::IsTweening(const Object* target, TweenKind kind) {
  for (auto& t : State().tweens)
    if (!t->dead && !t->TargetGone() && t->target == target && t->kind == kind) return true;
  return false;
}

void Tweens::Kill(TweenId id, bool complete) {
  Running* t = Find(id);
  if (!t) return;
  if (complete)
    Finish(*t);
  else
    t->dead = true;
}

void Tweens::KillAll(const Object* target) {
  for (auto& t : State().tweens)
    if (t->target == target) t->dead = true;
}

int Tweens::runningCount() {
  int n = 0;
  for (auto& t : State().tweens) n += !t->dead && !t->TargetGone();
  return n;
}

void Tweens::Update() {
  auto& s = State();
  const int frame = Time::frameCount();
  s.updating = true;
  // Completions may start tweens: those are appended and wait for the next frame.
  const std::size_t count = s.tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& t = *s.tweens[i];
    if (t.dead) continue;
    if (t.TargetGone()) {
      t.dead = true;
      continue;
    }
    if (t.startFrame >= frame) continue;
    t.elapsed += t.unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (t.elapsed >= t.duration) {
      Finish(t);
      continue;
    }
    // With a duration of 0.5 and 0.2 elapsed, p is 0.4 before easing.
    const float p = t.elapsed / t.duration;
    t.apply(t.curve ? t.curve->Evaluate(p) : p);
  }
  s.updating = false;
  s.tweens.erase(std::remove_if(s.tweens.begin(), s.tweens.end(), [](const auto& t) { return t->dead; }),
                 s.tweens.end());
}

void Tweens::InstallFrameHook() {
  auto& s = State();
  // A nonzero hook id means the update is already installed, so repeated calls do not advance
  // tweens twice per frame.
  if (s.hook) return;
  s.hook = Runtime::AddPhaseHook(Runtime::Phase::LateUpdate, [] { Update(); });
}

void Tweens::Clear() {
  auto& s = State();
  // A completion may clear while the update walks the list: the sweep removes them after.
  if (s.updating) {
    for (auto& t : s.tweens) t->dead = true;
    return;
  }
  s.tweens.clear();
}

}  // namespace engine
