#pragma once

#include <functional>
#include <string>

namespace engine {

class Behaviour;

// The frame loop. Runtime::Frame(dt) runs these phases in order; in each, the engine's own
// work (named beside the phase) runs first, then the phase's hooks by priority (lower first;
// equal priorities in the order they were added):
//   HostMessages  host messages queued since the last frame (a hook), then the main-thread queue
//   Start         Start of components enabled since the last frame
//   FixedUpdate   once per fixed step of Time::fixedDeltaTime (0 or more per frame, catch-up
//                 capped at Time::maximumDeltaTime): behaviours' FixedUpdate, then the hooks
//                 (physics steps there and delivers its collision and trigger callbacks)
//   Update        behaviours' Update
//   Routines      routines resumed by time, frames or predicates
//   LateUpdate    behaviours' LateUpdate
//   CameraRig, UILayout, PreRender, Render, PostRender   hooks only
//   EndOfFrame    routines waiting for the end of the frame
//   Destroy       deferred destroys
//   SceneLoad     scene loads requested during the frame
// A Frame called from inside a Frame is refused with an error. Main thread only.
class Runtime {
 public:
  enum class Phase {
    HostMessages,
    Start,
    FixedUpdate,
    Update,
    Routines,
    LateUpdate,
    CameraRig,
    UILayout,
    PreRender,
    Render,
    PostRender,
    EndOfFrame,
    Destroy,
    SceneLoad,
    Count,
    // Former names.
    Physics = FixedUpdate,
    CameraBrains = CameraRig,
  };

  // Loads the first scene, then runs the start-up hooks once.
  static bool Start(const std::string& firstScene);
  static void Frame(float unscaledDelta);
  // Destroys every object and forgets routines, scenes loaded and pending work.
  static void Shutdown();
  static bool IsRunning();
  static bool InFrame();
  // The phase running now; Count between frames.
  static Phase CurrentPhase();

  // Run once, after the first scene's Awake/OnEnable, before any Start.
  static void AddStartupHook(std::function<void()> hook);
  static void ClearStartupHooks();

  // Facilities outside core (host bridge, physics, camera rig, UI, renderer) plug in here.
  // A hook added or removed while its phase runs takes effect from the phase's next run.
  // Returns a token for RemovePhaseHook; an escaping exception is logged and the frame goes on.
  static int AddPhaseHook(Phase phase, std::function<void()> hook, int priority = 0);
  static void RemovePhaseHook(int token);

  static void SendApplicationFocus(bool hasFocus);
  static void SendApplicationPause(bool paused);

  // Called by the lifecycle code.
  static void RegisterEnabled(Behaviour* behaviour);
  static void UnregisterEnabled(Behaviour* behaviour);
  static void QueueDestroy(class Object* object);
  static void ProcessDestroyQueue();
};

const char* PhaseName(Runtime::Phase phase);

}  // namespace engine
