#pragma once

#include <functional>
#include <string>

namespace engine {

class Behaviour;

// The frame loop. One frame runs, in order: host messages, Start of new components,
// physics steps, Update, routines resumed by time, LateUpdate, camera brains, rendering,
// end-of-frame routines, deferred destroys, then scene loads requested during the frame.
class Runtime {
 public:
  enum class Phase { HostMessages, Physics, CameraBrains, Render, Count };

  // Loads the first scene, then runs the start-up hooks once.
  static bool Start(const std::string& firstScene);
  static void Frame(float unscaledDelta);
  // Destroys every object and forgets routines, scenes loaded and pending work.
  static void Shutdown();
  static bool IsRunning();

  // Run once, after the first scene's Awake/OnEnable, before any Start.
  static void AddStartupHook(std::function<void()> hook);
  static void ClearStartupHooks();

  // Facilities outside core (host bridge, physics, camera rig, renderer) plug in here.
  static int AddPhaseHook(Phase phase, std::function<void()> hook);
  static void RemovePhaseHook(int token);

  static void SendApplicationFocus(bool hasFocus);

  // Called by the lifecycle code.
  static void RegisterEnabled(Behaviour* behaviour);
  static void UnregisterEnabled(Behaviour* behaviour);
  static void QueueDestroy(class Object* object);
  static void ProcessDestroyQueue();
};

}  // namespace engine
