#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class Transform;
class Renderer;

// Named animation states made of curves, played by name: the small part of an animation
// controller that scene data needs (a background that slides in and back out).
//   auto* anim = go->AddComponent<engine::Animator>();
//   auto& play = anim->AddState("PlayAnimation", 0.8f);
//   play.tracks.push_back({go->transform(), nullptr, AnimatedProperty::LocalPositionY,
//                          AnimationCurve::EaseInOut(0, -5, 0.8f, 0)});
//   anim->Play("PlayAnimation");
// Curves are evaluated on the state's own clock (seconds from Play, scaled game time) each
// Update; a state holds its last pose when its time runs out. Playing the state that is
// playing restarts it; an unknown state is logged and changes nothing. Tracks whose target
// has been destroyed are skipped.
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  LocalEulerX, LocalEulerY, LocalEulerZ,
  ColorR, ColorG, ColorB, ColorA,  // the "_Color" of the renderer's own material
};

class Animator : public Behaviour {
  TALVIK_TYPE("UnityEngine.Animator")
 public:
  struct Track {
    Ref<Transform> transform;  // transform properties
    Ref<Renderer> renderer;    // colour properties
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
  };
  struct State {
    float length = 0;
    std::vector<Track> tracks;
  };

  State& AddState(const std::string& name, float length);
  bool HasState(const std::string& name) const { return _states.count(name) != 0; }
  void Play(const std::string& stateName);

  // The state last played and its time; "" before the first Play.
  const std::string& currentState() const { return _current; }
  float stateTime() const { return _time; }
  bool isPlaying() const { return !_current.empty() && _time < _states.at(_current).length; }

  void Update() override;

 private:
  void Apply(const State& state, float time);
  std::map<std::string, State> _states;
  std::string _current;
  float _time = 0;
};

}  // namespace engine
