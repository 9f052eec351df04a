#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One argument or result of a host call, in the shapes a JNI call can carry.
struct HostValue {
  enum class Type { Void, Null, String, Int, Float, Object };
  Type type = Type::Void;
  std::string text;
  std::int32_t integer = 0;
  float number = 0;
  std::int64_t object = 0;  // host-side handle of an object

  static HostValue Void() { return {}; }
  static HostValue Null() { return {Type::Null, {}, 0, 0, 0}; }
  static HostValue String(std::string s) { return {Type::String, std::move(s), 0, 0, 0}; }
  static HostValue Int(std::int32_t i) { return {Type::Int, {}, i, 0, 0}; }
  static HostValue Float(float f) { return {Type::Float, {}, 0, f, 0}; }
  static HostValue Object(std::int64_t handle) { return {Type::Object, {}, 0, 0, handle}; }
};

// A call into the host: a static method of a class (instance 0), a method of an object the
// host handed out, or a constructor (method "<init>").
struct HostCall {
  std::string className;
  std::string method;
  bool isStatic = false;
  std::int64_t instance = 0;
  std::vector<HostValue> args;
  HostValue::Type expected = HostValue::Type::Void;
};

// Raised when the host does not answer a call, as a failing Java call would.
class HostCallException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class HostObject;

// A host class by its full Java name.
class HostClass {
 public:
  explicit HostClass(std::string name) : _name(std::move(name)) {}
  const std::string& name() const { return _name; }

  HostObject CallStaticObject(const std::string& method) const;
  HostObject New() const;  // constructor without arguments
  void CallStaticVoid(const std::string& method, std::vector<HostValue> args = {}) const;
  std::int32_t CallStaticInt(const std::string& method, std::vector<HostValue> args = {}) const;

 private:
  std::string _name;
};

// An object the host handed out.
class HostObject {
 public:
  HostObject() = default;
  HostObject(std::string className, std::int64_t handle) : _className(std::move(className)), _handle(handle) {}
  bool IsNull() const { return _handle == 0; }
  std::int64_t handle() const { return _handle; }

  void CallVoid(const std::string& method, std::vector<HostValue> args = {}) const;
  // Absent when the host returns a null string.
  std::optional<std::string> CallString(const std::string& method, std::vector<HostValue> args = {}) const;
  std::int32_t CallInt(const std::string& method, std::vector<HostValue> args = {}) const;
  float CallFloat(const std::string& method, std::vector<HostValue> args = {}) const;

 private:
  HostValue Invoke(const std::string& method, std::vector<HostValue> args, HostValue::Type expected) const;
  std::string _className;
  std::int64_t _handle = 0;
};

// The one host callback through which every outgoing call goes.
class HostPlugin {
 public:
  using Callback = std::function<HostValue(const HostCall&)>;

  static HostClass GetClass(const std::string& javaName) { return HostClass(javaName); }
  static void SetCallback(Callback callback);
  static bool HasCallback();
  // Sends a call; raises HostCallException when there is no host or it does not answer.
  static HostValue Invoke(const HostCall& call);
};

}  // namespace engine
