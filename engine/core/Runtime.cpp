#include "engine/core/Runtime.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

using detail::Lifecycle;

namespace {

struct RuntimeState {
  bool running = false;
  std::vector<std::function<void()>> startupHooks;
  std::map<int, std::pair<Runtime::Phase, std::function<void()>>> phaseHooks;
  int nextHook = 1;
  std::vector<Behaviour*> enabled;  // in enable order; holes are null until compacted
  std::size_t holes = 0;
  std::vector<Ref<Behaviour>> startPending;
  std::vector<Ref<Object>> destroyQueue;
};

RuntimeState& State() {
  static RuntimeState state;
  return state;
}

void RunPhase(Runtime::Phase phase) {
  std::vector<std::function<void()>> hooks;
  for (auto& [token, entry] : State().phaseHooks)
    if (entry.first == phase) hooks.push_back(entry.second);
  for (auto& hook : hooks) Lifecycle::Guard(hook);
}

}  // namespace

bool Runtime::Start(const std::string& firstScene) {
  auto& s = State();
  s.running = true;
  if (!SceneManager::LoadSceneNow(firstScene)) return false;
  auto hooks = s.startupHooks;
  for (auto& hook : hooks) Lifecycle::Guard(hook);
  return true;
}

void Runtime::Frame(float unscaledDelta) {
  auto& s = State();
  Time::BeginFrame(unscaledDelta);
  RunPhase(Phase::HostMessages);

  // Start of components enabled since the last frame, including those their Starts enable.
  while (!s.startPending.empty()) {
    auto batch = std::move(s.startPending);
    s.startPending.clear();
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      if (!b || b->_started || !b->_onEnableCalled) continue;
      b->_started = true;
      Lifecycle::Guard([&] { b->Start(); });
    }
  }

  RunPhase(Phase::Physics);

  std::size_t count = s.enabled.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = s.enabled[i];
    if (b && b->_started) Lifecycle::Guard([&] { b->Update(); });
  }
  RoutineScheduler::ResumeTimed();
  count = s.enabled.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* b = s.enabled[i];
    if (b && b->_started) Lifecycle::Guard([&] { b->LateUpdate(); });
  }
  RunPhase(Phase::CameraBrains);
  RunPhase(Phase::Render);
  RoutineScheduler::ResumeEndOfFrame();
  ProcessDestroyQueue();
  SceneManager::ProcessPendingLoads();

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
}

void Runtime::Shutdown() {
  auto& s = State();
  SceneManager::Reset();
  RoutineScheduler::Clear();
  s.destroyQueue.clear();
  s.startPending.clear();
  s.enabled.clear();
  s.holes = 0;
  s.running = false;
}

bool Runtime::IsRunning() { return State().running; }

void Runtime::AddStartupHook(std::function<void()> hook) { State().startupHooks.push_back(std::move(hook)); }

void Runtime::ClearStartupHooks() { State().startupHooks.clear(); }

int Runtime::AddPhaseHook(Phase phase, std::function<void()> hook) {
  auto& s = State();
  int token = s.nextHook++;
  s.phaseHooks.emplace(token, std::make_pair(phase, std::move(hook)));
  return token;
}

void Runtime::RemovePhaseHook(int token) { State().phaseHooks.erase(token); }

void Runtime::SendApplicationFocus(bool hasFocus) {
  auto snapshot = State().enabled;
  for (Behaviour* b : snapshot) {
    Ref<Behaviour> ref(b);
    if (ref) Lifecycle::Guard([&] { b->OnApplicationFocus(hasFocus); });
  }
}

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
  s.enabled[slot] = nullptr;
  ++s.holes;
  behaviour->_updateSlot = -1;
}

void Runtime::QueueDestroy(Object* object) { State().destroyQueue.emplace_back(object); }

void Runtime::ProcessDestroyQueue() {
  auto& s = State();
  while (!s.destroyQueue.empty()) {
    auto batch = std::move(s.destroyQueue);
    s.destroyQueue.clear();
    for (auto& ref : batch)
      if (Object* object = ref.get()) Object::DestroyImmediate(object);
  }
}

}  // namespace engine
