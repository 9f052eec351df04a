/*
 * Plays named states by writing curve values into transforms and material colours. Play picks a
 * state and applies its pose at time 0 at once; Update then advances the clock and applies again
 * until the state's length is reached, leaving the last pose in place.
 */
#include "engine/fx/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

Animator::State& Animator::AddState(const std::string& name, float length) {
  // A known name returns the existing state with its tracks kept and only the length replaced.
  State& state = _states[name];
  state.length = length > 0 ? length : 0;
  return state;
}

void Animator::Play(const std::string& stateName) {
  auto it = _states.find(stateName);
  if (it == _states.end()) {
    Log::Warning("Animator.GotoState: State could not be found: " + stateName);
    return;
  }
  _current = stateName;
  _time = 0;
  Apply(it->second, 0);
}

void Animator::Update() {
  if (_current.empty()) return;
  const State& state = _states.at(_current);
  if (_time >= state.length) return;
  _time += Time::deltaTime();
  // Clamped so the final Apply lands exactly on the end: with length 0.8, 0.79 plus 0.02 becomes
  // 0.8, and the next Update returns early.
  if (_time > state.length) _time = state.length;
  Apply(state, _time);
}

void Animator::Apply(const State& state, float time) {
  for (const Track& track : state.tracks) {
    const float v = track.curve.Evaluate(time);
    const int p = static_cast<int>(track.property);
    if (p <= static_cast<int>(AnimatedProperty::LocalEulerZ)) {
      Transform* t = track.transform.get();
      if (!t) continue;
      // The enum order carries the axis: LocalScaleY is 4, and 4 % 3 is 1, so y. Reordering the
      // properties breaks this.
      const int axis = p % 3;
      if (p < static_cast<int>(AnimatedProperty::LocalScaleX)) {
        Vector3 pos = t->localPosition();
        pos[axis] = v;
        t->SetLocalPosition(pos);
      } else if (p < static_cast<int>(AnimatedProperty::LocalEulerX)) {
        Vector3 s = t->localScale();
        s[axis] = v;
        t->SetLocalScale(s);
      } else {
        Vector3 e = t->localEulerAngles();
        e[axis] = v;
        t->SetLocalEulerAngles(e);
      }
    } else {
      Renderer* r = track.renderer.get();
      if (!r) continue;
      auto material = r->material();
      if (!material) continue;
      Color c = material->color();
      const int channel = p - static_cast<int>(AnimatedProperty::ColorR);
      (channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a) = v;
      material->SetColor(c);
    }
  }
}

}  // namespace engine
