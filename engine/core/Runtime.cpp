/*
 * Advances the engine frame by frame through a fixed list of phases: a phase first does the
 * engine's own work, then runs the hooks registered for it. One shared state object holds the
 * hooks, the enabled behaviours, those still waiting for Start and the objects queued for
 * destruction. Enabling a behaviour appends it to the update list; disabling leaves a null hole,
 * so passes over the list keep their indices, and the holes are squeezed out at the end of the
 * frame. Start comes before the first Frame, because it claims the main thread and loads the first
 * scene.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Workers.h"

namespace engine {

using detail::Lifecycle;

namespace {

constexpr std::size_t kPhaseCount = static_cast<std::size_t>(Runtime::Phase::Count);

// Held through unique_ptr, so its address stays the same when the hook list grows or shifts; the
// scratch list of a running pass relies on that.
struct Hook {
  int token = 0;
  int priority = 0;
  std::function<void()> run;
  bool removed = false;
};

// While running is above zero, a removal only marks the hook and sets needsCompact. The memory is
// freed after the pass, when scratch no longer needs the pointers.
struct PhaseHooks {
  std::vector<std::unique_ptr<Hook>> hooks;  // by priority, then by addition
  std::vector<Hook*> scratch;                // the list as the phase began, reused every run
  int running = 0;
  bool needsCompact = false;
};

struct RuntimeState {
  bool running = false;
  bool inFrame = false;
  Runtime::Phase phase = Runtime::Phase::Count;
  std::vector<std::function<void()>> startupHooks;
  std::array<PhaseHooks, kPhaseCount> phases;
  int nextHook = 1;
  std::vector<Behaviour*> enabled;  // in enable order; holes are null until compacted
  // Number of nulls in enabled; it lets Frame skip compaction when nothing was disabled.
  std::size_t holes = 0;
  // Weak references, because a behaviour can be destroyed between being enabled and its Start.
  std::vector<Ref<Behaviour>> startPending;
  std::vector<Ref<Object>> destroyQueue;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

// Runs the hooks that existed when the pass began. One added during the pass waits for the next
// run; one removed before its turn is skipped through its removed flag.
void RunHooks(Runtime::Phase phase) {
  PhaseHooks& p = State().phases[static_cast<std::size_t>(phase)];
  if (p.hooks.empty()) return;
  // Nested runs of one phase cannot happen (no frame inside a frame), so one scratch list serves.
  p.scratch.clear();
  for (const auto& hook : p.hooks) p.scratch.push_back(hook.get());
  ++p.running;
  for (std::size_t i = 0; i < p.scratch.size(); ++i) {
    Hook* hook = p.scratch[i];
    if (!hook->removed) Lifecycle::Guard(hook->run);
  }
  --p.running;
  if (p.running == 0 && p.needsCompact) {
    std::erase_if(p.hooks, [](const auto& hook) { return hook->removed; });
    p.needsCompact = false;
  }
  p.scratch.clear();
}

void Enter(Runtime::Phase phase) { State().phase = phase; }

}  // namespace

// Runtime needs access to Behaviour's private hooks; these helpers live in the class.
struct RuntimeAccess {
  static void Start(Behaviour& b) { Lifecycle::GuardHook(b, "Start", [&] { b.Start(); }); }
  static void FixedUpdate(Behaviour& b) { Lifecycle::GuardHook(b, "FixedUpdate", [&] { b.FixedUpdate(); }); }
  static void Update(Behaviour& b) { Lifecycle::GuardHook(b, "Update", [&] { b.Update(); }); }
  static void LateUpdate(Behaviour& b) { Lifecycle::GuardHook(b, "LateUpdate", [&] { b.LateUpdate(); }); }
  // Calls f on every started behaviour registered when the pass began; holes (disabled or
  // destroyed during the pass) are null and skipped.
  template <class F>
  static void ForEachStarted(F&& f) {
    // The count is fixed up front and the list is read by index, because a callback may enable
    // behaviours and so reallocate the vector. Those newcomers sit past count and wait for the
    // next pass.
    auto& s = State();
    std::size_t count = s.enabled.size();
    for (std::size_t i = 0; i < count; ++i) {
      Behaviour* b = s.enabled[i];
      if (b && b->_started) f(b);
    }
  }
};

// The table follows the enum order, with "None" at the position of Count, so a new phase needs its
// name inserted at the same place.
const char* PhaseName(Runtime::Phase phase) {
  static constexpr const char* names[] = {"HostMessages", "Start",     "FixedUpdate", "Update",     "Routines",
                                          "LateUpdate",   "CameraRig", "UILayout",    "PreRender",  "Render",
                                          "PostRender",   "EndOfFrame", "Destroy",    "SceneLoad",  "None"};
  return names[static_cast<std::size_t>(phase)];
}

bool Runtime::Start(const std::string& firstScene) {
  detail::ClaimMainThread();
  auto& s = State();
  s.running = true;
  if (!SceneManager::LoadSceneNow(firstScene)) return false;
  // Runs a copy, so a hook may add or clear start-up hooks without disturbing the loop.
  auto hooks = s.startupHooks;
  for (auto& hook : hooks) Lifecycle::Guard(hook);
  return true;
}

void Runtime::Frame(float unscaledDelta) {
  auto& s = State();
  TALVIK_ASSERT_MAIN_THREAD();
  if (s.inFrame) {
    Log::Error("Runtime::Frame called from inside a frame (phase " + std::string(PhaseName(s.phase)) +
               "); the call is refused.");
    return;
  }
  s.inFrame = true;
  Time::BeginFrame(unscaledDelta);

  Enter(Phase::HostMessages);
  RunHooks(Phase::HostMessages);
  Workers::DrainMainThread();

  // Start of components enabled since the last frame, including those their Starts enable.
  Enter(Phase::Start);
  // A Start may enable further behaviours, which land in the emptied list and form the next batch.
  // The loop ends once a batch adds none, so they all start in this frame.
  while (!s.startPending.empty()) {
    auto batch = std::move(s.startPending);
    s.startPending.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      // Skips behaviours that are gone, already started (one enabled twice before its Start is
      // queued twice) or no longer enabled. The last kind is queued again by RegisterEnabled when
      // it is next enabled.
      if (!b || b->_started || !b->_onEnableCalled) continue;
      // Set before the call, so disabling and enabling the behaviour inside its own Start does not
      // queue it a second time.
      b->_started = true;
      RuntimeAccess::Start(*b);
    }
  }
  RunHooks(Phase::Start);

  Enter(Phase::FixedUpdate);
  int steps = Time::FixedStepsDue();
  for (int i = 0; i < steps; ++i) {
    // Between begin and end, Time::deltaTime returns the fixed step, for the behaviours and for
    // the hooks alike.
    Time::BeginFixedStep();
    RuntimeAccess::ForEachStarted([](Behaviour* b) { RuntimeAccess::FixedUpdate(*b); });
    RunHooks(Phase::FixedUpdate);
    Time::EndFixedStep();
  }

  Enter(Phase::Update);
  RuntimeAccess::ForEachStarted([](Behaviour* b) { RuntimeAccess::Update(*b); });
  RunHooks(Phase::Update);

  Enter(Phase::Routines);
  RoutineScheduler::ResumeTimed();
  RunHooks(Phase::Routines);

  Enter(Phase::LateUpdate);
  RuntimeAccess::ForEachStarted([](Behaviour* b) { RuntimeAccess::LateUpdate(*b); });
  RunHooks(Phase::LateUpdate);

  for (Phase phase : {Phase::CameraRig, Phase::UILayout, Phase::PreRender, Phase::Render, Phase::PostRender}) {
    Enter(phase);
    RunHooks(phase);
  }

  Enter(Phase::EndOfFrame);
  RoutineScheduler::ResumeEndOfFrame();
  RunHooks(Phase::EndOfFrame);

  Enter(Phase::Destroy);
  ProcessDestroyQueue();
  RunHooks(Phase::Destroy);

  Enter(Phase::SceneLoad);
  SceneManager::ProcessPendingLoads();
  RunHooks(Phase::SceneLoad);

  // Done after the last phase, when no pass is walking the list. Enable order is kept and slots
  // are renumbered: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
  if (s.holes > 0) {
    std::vector<Behaviour*> kept;
    kept.reserve(s.enabled.size() - s.holes);
    for (Behaviour* b : s.enabled)
      if (b) {
        b->_updateSlot = static_cast<int>(kept.size());
        kept.push_back(b);
      }
    s.enabled = std::move(kept);
    s.holes = 0;
  }
  Enter(Phase::Count);
  s.inFrame = false;
}

// Scenes go first, so whatever their teardown adds to the queues is dropped by the clears below.
// Phase hooks and start-up hooks stay registered.
void Runtime::Shutdown() {
  auto& s = State();
  SceneManager::Reset();
  RoutineScheduler::Clear();
  Workers::Shutdown();  // posted results would reach objects that are gone
  s.destroyQueue.clear();
  s.startPending.clear();
  s.enabled.clear();
  s.holes = 0;
  s.running = false;
}

bool Runtime::IsRunning() { return State().running; }

bool Runtime::InFrame() { return State().inFrame; }

Runtime::Phase Runtime::CurrentPhase() { return State().phase; }

void Runtime::AddStartupHook(std::function<void()> hook) { State().startupHooks.push_back(std::move(hook)); }

void Runtime::ClearStartupHooks() { State().startupHooks.clear(); }

int Runtime::AddPhaseHook(Phase phase, std::function<void()> hook, int priority) {
  auto& s = State();
  if (phase == Phase::Count || !hook) {
    Log::Error("Runtime::AddPhaseHook: no such phase or no hook.");
    return 0;
  }
  auto entry = std::make_unique<Hook>();
  // Tokens count up from 1, which leaves 0 free to mean failure; RemovePhaseHook ignores it.
  entry->token = s.nextHook++;
  entry->priority = priority;
  entry->run = std::move(hook);
  auto& hooks = s.phases[static_cast<std::size_t>(phase)].hooks;
  // upper_bound lands after the entries of equal priority, which keeps them in order of addition:
  // with priorities 0, 0, 5, a new 0 goes in at index 2.
  auto at = std::upper_bound(hooks.begin(), hooks.end(), priority,
                             [](int p, const std::unique_ptr<Hook>& h) { return p < h->priority; });
  // Read before the move below, which leaves entry empty.
  int token = entry->token;
  hooks.insert(at, std::move(entry));
  return token;
}

void Runtime::RemovePhaseHook(int token) {
  if (token == 0) return;
  for (auto& p : State().phases) {
    auto it = std::find_if(p.hooks.begin(), p.hooks.end(), [&](const auto& h) { return h->token == token; });
    if (it == p.hooks.end()) continue;
    if (p.running > 0) {
      (*it)->removed = true;  // the running pass holds it; dropped when the pass ends
      p.needsCompact = true;
    } else {
      p.hooks.erase(it);
    }
    return;
  }
}

namespace {
// Weak handles taken before the first call: a handler may destroy any other behaviour at once.
template <class F>
void Broadcast(F&& f) {
  // Unlike the update passes, this does not ask for _started, so a behaviour still waiting for its
  // Start is told as well. One disabled by an earlier handler is left out by the check before the
  // call.
  std::vector<Ref<Behaviour>> snapshot;
  snapshot.reserve(State().enabled.size());
  for (Behaviour* b : State().enabled)
    if (b) snapshot.emplace_back(b);
  for (const auto& ref : snapshot)
    if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) f(*b);
}
}  // namespace

struct BroadcastAccess {
  static void Focus(Behaviour& b, bool hasFocus) { Lifecycle::GuardHook(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(hasFocus); }); }
  static void Pause(Behaviour& b, bool paused) { Lifecycle::GuardHook(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); }); }
};

void Runtime::SendApplicationFocus(bool hasFocus) {
  Broadcast([&](Behaviour& b) { BroadcastAccess::Focus(b, hasFocus); });
}

void Runtime::SendApplicationPause(bool paused) {
  Broadcast([&](Behaviour& b) { BroadcastAccess::Pause(b, paused); });
}

// A slot of 0 or more means already registered, so a repeated call changes nothing. A behaviour
// enabled again joins at the end of the list, not at its old place.
void Runtime::RegisterEnabled(Behaviour* behaviour) {
  auto& s = State();
  if (behaviour->_updateSlot >= 0) return;
  behaviour->_updateSlot = static_cast<int>(s.enabled.size());
  s.enabled.push_back(behaviour);
  if (!behaviour->_started) s.startPending.emplace_back(behaviour);
}

void Runtime::UnregisterEnabled(Behaviour* behaviour) {
  auto& s = State();
  if (behaviour->_updateSlot < 0) return;
  // Slots are only valid until the next compaction; find the entry if it moved.
  auto slot = static_cast<std::size_t>(behaviour->_updateSlot);
  if (slot >= s.enabled.size() || s.enabled[slot] != behaviour) {
    auto it = std::find(s.enabled.begin(), s.enabled.end(), behaviour);
    if (it == s.enabled.end()) {
      behaviour->_updateSlot = -1;
      return;
    }
    slot = static_cast<std::size_t>(it - s.enabled.begin());
  }
  // Nulled, not erased: erasing would shift later entries under a running pass, which would then
  // miss one of them.
  s.enabled[slot] = nullptr;
  ++s.holes;
  behaviour->_updateSlot = -1;
}

void Runtime::QueueDestroy(Object* object) { State().destroyQueue.emplace_back(object); }

// Works in batches until the queue stays empty, so objects queued by a destruction callback go in
// the same call. CompactDestroyed runs once, after the last batch.
void Runtime::ProcessDestroyQueue() {
  auto& s = State();
  while (!s.destroyQueue.empty()) {
    auto batch = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    for (auto& ref : batch) {
      Object* object = ref.get();
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object))
        Lifecycle::DestroyObject(*go, true);
      else
        Object::DestroyImmediate(object);
    }
  }
  Lifecycle::CompactDestroyed();
}

}  // namespace engine
