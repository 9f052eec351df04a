/*
 * Carries text messages from the host to named objects. Enqueue stores a message under a lock, and
 * a frame hook later takes the whole queue and calls the matching handler on each component of the
 * target. Names are resolved at delivery, so an object may appear after its message was queued.
 */
#include "engine/host/HostMessages.h"

#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Message {
  std::string object;
  std::string method;
  std::string argument;
};

struct QueueState {
  std::mutex mutex;
  std::deque<Message> queue;
  int hook = 0;
};

QueueState& State() {
  static QueueState state;
  return state;
}

bool Accepted(const std::string& objectName, const std::string& method, std::size_t size) {
  // A text of exactly the maximum size still passes; the size counts bytes, not characters.
  if (size <= HostMessages::MaxArgumentSize) return true;
  Log::Error("SendMessage " + objectName + "." + method + " refused: its text of " + std::to_string(size) +
             " bytes is over the limit of " + std::to_string(HostMessages::MaxArgumentSize) + " bytes");
  return false;
}

}  // namespace

void HostMessages::Enqueue(std::string objectName, std::string method, std::string_view argument) {
  if (!Accepted(objectName, method, argument.size())) return;
  std::lock_guard lock(State().mutex);
  State().queue.push_back({std::move(objectName), std::move(method), std::string(argument)});
}

void HostMessages::DeliverQueued() {
  std::deque<Message> batch;
  {
    std::lock_guard lock(State().mutex);
    // Swapping the queue out frees the lock before handlers run, so a handler can enqueue without
    // deadlock. Its message waits for the next delivery.
    batch.swap(State().queue);
  }
  for (const auto& message : batch) Deliver(message.object, message.method, message.argument);
}

void HostMessages::Deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
  if (!Accepted(objectName, method, argument.size())) return;
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warning("SendMessage: object " + objectName + " not found!");
    return;
  }
  Ref<GameObject> alive(target);
  bool received = false;
  std::vector<Ref<Component>> components;
  // Handlers may add or remove components, so the walk uses its own list of refs and tests each
  // one, and the object, again before use. Components added meanwhile miss this message.
  for (const auto& c : target->Components()) components.emplace_back(c.get());
  for (const auto& ref : components) {
    Component* component = ref.get();
    if (!component || !alive) continue;
    const MessageTable* table = component->Messages();
    if (!table) continue;
    const MessageTable::Handler* handler = table->Find(method);
    if (!handler) continue;
    // Set before the call, so the warning below speaks only of a missing handler, not of how one
    // ended.
    received = true;
    detail::Lifecycle::Guard([&] { (*handler)(*component, argument); });
  }
  if (!received) Log::Warning("SendMessage " + method + " has no receiver!");
}

std::size_t HostMessages::PendingCount() {
  std::lock_guard lock(State().mutex);
  // Messages already taken into a delivery batch are not counted here, and Clear does not stop
  // them.
  return State().queue.size();
}

void HostMessages::Clear() {
  std::lock_guard lock(State().mutex);
  State().queue.clear();
}

void HostMessages::InstallFrameHook() {
  auto& s = State();
  // One hook is enough; a second would only find the queue already drained.
  if (s.hook) return;
  s.hook = Runtime::AddPhaseHook(Runtime::Phase::HostMessages, [] { DeliverQueued(); });
}

}  // namespace engine
