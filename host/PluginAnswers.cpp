/*
 * Answers the calls that the component makes to its Java plug-ins, from a table of classes and
 * methods held in memory. DefineClasses fills the table once, in the constructor. After that
 * Callback passes each call to Answer, which finds the class and method, checks the instance,
 * arguments and expected return type, and only then runs the handler, which writes through a
 * Reply. Texts handed back are held by the host object, so its strings must outlive the caller's
 * use of the result.
 */
#include "host/PluginAnswers.h"

#include <charconv>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

namespace golfhost {
namespace {

const char* TypeName(talvik_value_type type) {
  switch (type) {
    case TALVIK_VOID: return "void";
    case TALVIK_NULL: return "null";
    case TALVIK_STRING: return "String";
    case TALVIK_INT: return "int";
    case TALVIK_FLOAT: return "float";
    case TALVIK_OBJECT: return "Object";
  }
  return "unknown";
}

std::string Signature(const std::vector<talvik_value_type>& params) {
  std::string text = "(";
  for (std::size_t i = 0; i < params.size(); ++i) text += (i ? ", " : "") + std::string(TypeName(params[i]));
  return text + ")";
}

// The count must agree, and a missing array is accepted only when no arguments are expected. Types
// must be equal, except that a null may stand for a String, as in Java; an int is not accepted for
// a float.
bool ArgumentsMatch(const talvik_call& call, const std::vector<talvik_value_type>& params) {
  if (call.arg_count < 0 || static_cast<std::size_t>(call.arg_count) != params.size()) return false;
  if (!params.empty() && !call.args) return false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    talvik_value_type type = call.args[i].type;
    bool nullString = params[i] == TALVIK_STRING && type == TALVIK_NULL;
    if (type != params[i] && !nullString) return false;
  }
  return true;
}

// A String argument as Java sees it: absent when null.
std::optional<std::string> StringArg(const talvik_call& call, int index) {
  // The index is not checked here: handlers may use it freely because Answer has already compared
  // the arguments with the method's parameters.
  const talvik_value& v = call.args[index];
  if (v.type != TALVIK_STRING || !v.string) return std::nullopt;
  return std::string(v.string);
}

}  // namespace

// Writes one answer's type and value together, so that a handler cannot set one without the other.
// It leaves the answered flag to Answer.
struct PluginAnswers::Reply {
  PluginAnswers& host;
  talvik_call_result& result;

  void Void() { result.value.type = TALVIK_VOID; }
  void Null() { result.value.type = TALVIK_NULL; }
  void Int(std::int32_t value) {
    result.value.type = TALVIK_INT;
    result.value.integer = value;
  }
  void Object(std::int64_t handle) {
    result.value.type = TALVIK_OBJECT;
    result.value.object = handle;
  }
  void String(std::string text) {
    // The result carries only a pointer, so the text is kept in the host. The pointer holds until
    // the next String answer replaces that text.
    host._answer = std::move(text);
    result.value.type = TALVIK_STRING;
    result.value.string = host._answer.c_str();
  }
};

PluginAnswers::PluginAnswers(KeyFile keys, StringTable strings, NotificationSink sink, DeviceAreas areas)
    : _keys(std::move(keys)), _strings(std::move(strings)), _sink(std::move(sink)), _areas(std::move(areas)) {
  DefineClasses();
}

// Argument 0 is the notification's name in all four post methods. Without a sink the notification
// is dropped, and the call still succeeds.
void PluginAnswers::Post(const talvik_call& call, Notification::Value value) {
  if (_sink) _sink(Notification{StringArg(call, 0), std::move(value)});
}

void PluginAnswers::DefineClasses() {
  using R = Reply;
  const auto S = TALVIK_STRING;

  PluginClass& notification = _classes[NotificationClass];
  notification.singleton = true;
  notification.methods["postNotificationNoValue"] = {false, {S}, TALVIK_VOID, [this](const talvik_call& c, R& r) {
    Post(c, std::monostate{});
    r.Void();
  }};
  notification.methods["postNotificationStringValue"] = {false, {S, S}, TALVIK_VOID, [this](const talvik_call& c, R& r) {
    Post(c, StringArg(c, 1));
    r.Void();
  }};
  notification.methods["postNotificationIntValue"] = {false, {S, TALVIK_INT}, TALVIK_VOID, [this](const talvik_call& c, R& r) {
    Post(c, c.args[1].integer);
    r.Void();
  }};
  notification.methods["postNotificationFloatValue"] = {false, {S, TALVIK_FLOAT}, TALVIK_VOID, [this](const talvik_call& c, R& r) {
    Post(c, c.args[1].number);
    r.Void();
  }};

  // Passwords are answered, never printed or logged.
  PluginClass& decryption = _classes[DecryptionClass];
  decryption.singleton = true;
  auto key = [this](const talvik_call& c, R& r) {
    std::optional<std::string> url = StringArg(c, 0);
    // A null url and an unknown one both end in a null answer rather than a failed call.
    std::optional<std::string> password = url ? _keys.Find(*url) : std::nullopt;
    if (password) r.String(*password);
    else r.Null();
  };
  decryption.methods["getDecryptionKey"] = {false, {S}, S, key};
  decryption.methods["getGreenContoursEncryptionKey"] = {false, {S}, S, key};

  PluginClass& localization = _classes[LocalizationClass];
  localization.singleton = true;
  // Builds a method from its parameter list: the first is the key and the rest fill the text. For
  // {S, TALVIK_INT} count is 2, so only args[1] is added to fill. The count is captured by value
  // because params is a reference that ends with this call.
  auto localized = [this](const std::vector<talvik_value_type>& params) {
    return Method{false, params, TALVIK_STRING, [this, count = params.size()](const talvik_call& c, R& r) {
      std::optional<std::string> key = StringArg(c, 0);
      if (!key) return r.Null();  // Android's lookup of a null key finds nothing
      std::vector<StringParam> fill;
      for (std::size_t i = 1; i < count; ++i) {
        const talvik_value& v = c.args[i];
        // The declared types were checked already, so what is neither int nor float is a String,
        // and a null one is filled in as the word "null".
        if (v.type == TALVIK_INT) fill.emplace_back(v.integer);
        else if (v.type == TALVIK_FLOAT) fill.emplace_back(v.number);
        else fill.emplace_back(StringArg(c, static_cast<int>(i)).value_or("null"));
      }
      r.String(_strings.Localized(*key, fill));
    }};
  };
  localization.methods["getLocalizedStringNoParam"] = localized({S});
  localization.methods["getLocalizedStringStringParam"] = localized({S, S});
  localization.methods["getLocalizedStringStringParam2"] = localized({S, S, S});
  localization.methods["getLocalizedStringIntParam"] = localized({S, TALVIK_INT});
  localization.methods["getLocalizedStringFloatParam"] = localized({S, TALVIK_FLOAT});

  PluginClass& ui = _classes[UIClass];
  ui.singleton = true;
  // The areas are read when the call comes, so a later SetScreenSize shows in the next answer.
  ui.methods["getSafeArea"] = {false, {}, S, [this](const talvik_call&, R& r) { r.String(_areas.safeArea); }};
  ui.methods["getSystemGestureArea"] = {false, {}, S, [this](const talvik_call&, R& r) { r.String(_areas.systemGestureArea); }};
  ui.methods["getScreenSize"] = {false, {}, S, [this](const talvik_call&, R& r) { r.String(_areas.screenSize); }};

  PluginClass& temperature = _classes[TemperatureClass];
  // This method is static, so Answer runs it without looking up an object.
  temperature.methods["getTemperature"] = {true, {}, TALVIK_INT, [](const talvik_call&, R& r) { r.Int(Temperature); }};

  PluginClass& fragment = _classes[ClubTrackFragmentClass];
  fragment.constructible = true;
  fragment.methods["onUnityInitialized"] = {false, {S}, TALVIK_VOID, [](const talvik_call&, R& r) { r.Void(); }};
}

std::string PluginAnswers::CallText(const talvik_call& call) {
  std::string text = "golfhost: call ";
  text += call.class_name ? call.class_name : "(null)";
  text += ".";
  text += call.method ? call.method : "(null)";
  text += "(";
  // The array is tested as well as the count, because the text is made before Answer has checked
  // the arguments.
  for (int i = 0; call.args && i < call.arg_count; ++i) {
    if (i) text += ", ";
    const talvik_value& v = call.args[i];
    switch (v.type) {
      case TALVIK_STRING:
        if (!v.string) {
          text += "null";
          break;
        }
        // Quoted and escaped as JSON: one call is one line, whatever the text holds.
        text += nlohmann::json(v.string).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        break;
      case TALVIK_INT: text += std::to_string(v.integer); break;
      case TALVIK_FLOAT: {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.number);
        // The string is built from the two pointers, as to_chars writes no terminator.
        text += ec == std::errc() ? std::string(buffer, end) : "?";
        break;
      }
      case TALVIK_OBJECT: text += "object " + std::to_string(v.object); break;
      case TALVIK_NULL: text += "null"; break;
      case TALVIK_VOID: text += "void"; break;
    }
  }
  return text + ")";
}

void PluginAnswers::SetScreenSize(int width, int height) {
  // 1920 and 1080 give {"Width":1920,"Height":1080}.
  _areas.screenSize = R"({"Width":)" + std::to_string(width) + R"(,"Height":)" + std::to_string(height) + "}";
}

// Clears any value already written, so that a handler which threw halfway leaves no partial
// answer. The error text is kept in the host because the result holds only a pointer to it.
void PluginAnswers::Fail(talvik_call_result& result, std::string text) {
  _error = std::move(text);
  result.answered = 0;
  result.value = talvik_value{};
  result.error = _error.c_str();
}

// Records the class with the handle, which is what lets Answer check later calls on that object.
std::int64_t PluginAnswers::NewHandle(const std::string& className) {
  std::int64_t handle = _nextHandle++;
  _objects.emplace(handle, className);
  return handle;
}

void PluginAnswers::Answer(const talvik_call& call, talvik_call_result& result) {
  result = talvik_call_result{};
  if (!call.class_name || !call.method) return Fail(result, "host call without class or method name");
  const std::string className = call.class_name;
  const std::string method = call.method;
  const std::string where = className + "." + method;
  // Notifications are printed anyway. A key request shows the archive it asks for; the
  // password, being the answer, is never printed.
  if (_echo && className != NotificationClass) _echo(CallText(call));

  auto found = _classes.find(className);
  if (found == _classes.end()) return Fail(result, "golfhost has no class " + className + " (calling " + method + ")");
  const PluginClass& type = found->second;
  Reply reply{*this, result};

  // Construction and getInstance are handled apart from the method table because they create
  // handles. For a class that is not a singleton, getInstance is looked up like any other method.
  if (method == "<init>" || (method == "getInstance" && type.singleton)) {
    if (!ArgumentsMatch(call, {})) return Fail(result, where + " takes no arguments");
    if (call.expected != TALVIK_OBJECT) return Fail(result, where + " returns Object, not " + TypeName(call.expected));
    if (method == "<init>") {
      if (!type.constructible) return Fail(result, "golfhost cannot construct " + className);
      reply.Object(NewHandle(className));
    } else {
      if (!call.is_static) return Fail(result, where + " is static");
      // The 0 is only a placeholder. The flag added is true on the first request alone, so later
      // ones get the same handle back.
      auto [it, added] = _singletons.emplace(className, 0);
      if (added) it->second = NewHandle(className);
      reply.Object(it->second);
    }
    result.answered = 1;
    return;
  }

  auto entry = type.methods.find(method);
  if (entry == type.methods.end()) return Fail(result, "golfhost has no method " + where);
  const Method& m = entry->second;
  if (m.isStatic && !call.is_static) return Fail(result, where + " is static");
  if (!m.isStatic) {
    if (call.is_static) return Fail(result, where + " is not static");
    // The handle must have been given out by NewHandle for this same class, so a singleton's
    // methods work only after getInstance.
    auto object = _objects.find(call.instance);
    if (object == _objects.end() || object->second != className)
      return Fail(result, where + " called on an object that is not a " + className);
  }
  if (!ArgumentsMatch(call, m.params)) return Fail(result, where + " takes " + Signature(m.params));
  if (call.expected != m.returns)
    return Fail(result, where + " returns " + TypeName(m.returns) + ", not " + TypeName(call.expected));
  // The flag is set only after the handler returns; if it throws, Callback turns the exception
  // into a failed result.
  m.run(call, reply);
  result.answered = 1;
}

// The user pointer must be the PluginAnswers itself, as it is cast back without a check. With no
// result there is nowhere to report anything, so the call is ignored.
void PluginAnswers::Callback(void* user, const talvik_call* call, talvik_call_result* result) {
  if (!result) return;
  if (!user || !call) {
    *result = talvik_call_result{};
    // A literal is used because there may be no host object to keep the text.
    result->error = "golfhost: no call";
    return;
  }
  auto& host = *static_cast<PluginAnswers*>(user);
  // Nothing may unwind into the component's C frames.
  try {
    host.Answer(*call, *result);
  } catch (const std::exception& e) {
    host.Fail(*result, std::string("golfhost failed to answer: ") + e.what());
  } catch (...) {
    host.Fail(*result, "golfhost failed to answer");
  }
}

}  // namespace golfhost
