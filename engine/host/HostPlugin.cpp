/*
 * Carries calls from the engine to its host through one process-wide callback. HostClass and
 * HostObject pack class name, method, handle and arguments into a HostCall, together with the
 * result type they expect. HostPlugin::Invoke runs the callback and passes its answer through
 * Expect before the typed wrappers unpack it. A missing callback, a call on a null object or an
 * answer of the wrong type raises HostCallException.
 */
#include "engine/host/HostPlugin.h"

#include <mutex>

namespace engine {
namespace {

struct PluginState {
  std::mutex mutex;
  HostPlugin::Callback callback;
};

PluginState& State() {
  static PluginState state;
  return state;
}

// A call expecting Void accepts any answer. Null may stand in for String or Object but not for Int
// or Float, so CallInt and CallFloat can read their field without checking the type again.
HostValue Expect(const HostCall& call, HostValue result) {
  if (call.expected == HostValue::Type::Void) return result;
  bool nullable = call.expected == HostValue::Type::String || call.expected == HostValue::Type::Object;
  if (result.type == call.expected || (nullable && result.type == HostValue::Type::Null)) return result;
  throw HostCallException("Host call " + call.className + "." + call.method + " returned the wrong type");
}

}  // namespace

void HostPlugin::SetCallback(Callback callback) {
  std::lock_guard lock(State().mutex);
  State().callback = std::move(callback);
}

bool HostPlugin::HasCallback() {
  std::lock_guard lock(State().mutex);
  return static_cast<bool>(State().callback);
}

HostValue HostPlugin::Invoke(const HostCall& call) {
  Callback callback;
  {
    std::lock_guard lock(State().mutex);
    // Copied out so that the callback runs without the lock: the mutex is not recursive, and a
    // callback that itself used HostPlugin would otherwise deadlock. A call under way keeps its
    // copy when SetCallback replaces the original.
    callback = State().callback;
  }
  if (!callback) throw HostCallException("No host to call " + call.className + "." + call.method);
  return Expect(call, callback(call));
}

HostObject HostClass::CallStaticObject(const std::string& method) const {
  HostCall call{_name, method, true, 0, {}, HostValue::Type::Object};
  HostValue result = HostPlugin::Invoke(call);
  // A Null answer becomes handle 0, so the caller must check IsNull(); New throws in that case
  // instead.
  return HostObject(_name, result.type == HostValue::Type::Object ? result.object : 0);
}

HostObject HostClass::New() const {
  HostCall call{_name, "<init>", true, 0, {}, HostValue::Type::Object};
  HostValue result = HostPlugin::Invoke(call);
  if (result.type != HostValue::Type::Object || result.object == 0)
    throw HostCallException("Host could not construct " + _name);
  return HostObject(_name, result.object);
}

void HostClass::CallStaticVoid(const std::string& method, std::vector<HostValue> args) const {
  HostPlugin::Invoke({_name, method, true, 0, std::move(args), HostValue::Type::Void});
}

std::int32_t HostClass::CallStaticInt(const std::string& method, std::vector<HostValue> args) const {
  return HostPlugin::Invoke({_name, method, true, 0, std::move(args), HostValue::Type::Int}).integer;
}

HostValue HostObject::Invoke(const std::string& method, std::vector<HostValue> args, HostValue::Type expected) const {
  // Checked before the callback is looked up, so a null object is reported as such even when no
  // host is set.
  if (_handle == 0) throw HostCallException("Host object is null when calling " + _className + "." + method);
  return HostPlugin::Invoke({_className, method, false, _handle, std::move(args), expected});
}

void HostObject::CallVoid(const std::string& method, std::vector<HostValue> args) const {
  Invoke(method, std::move(args), HostValue::Type::Void);
}

std::optional<std::string> HostObject::CallString(const std::string& method, std::vector<HostValue> args) const {
  HostValue result = Invoke(method, std::move(args), HostValue::Type::String);
  if (result.type == HostValue::Type::Null) return std::nullopt;
  return std::move(result.text);
}

std::int32_t HostObject::CallInt(const std::string& method, std::vector<HostValue> args) const {
  return Invoke(method, std::move(args), HostValue::Type::Int).integer;
}

float HostObject::CallFloat(const std::string& method, std::vector<HostValue> args) const {
  return Invoke(method, std::move(args), HostValue::Type::Float).number;
}

}  // namespace engine
