/*
 * Forwards notifications to the host through one plugin access object shared by the whole process.
 * The type of the value picks the overload, and each overload calls a host method of its own name,
 * so the host receives text, whole numbers and floats as distinct types. Reset acts on that same
 * shared object.
 */
#include "src/shared/host/NotificationPlugin.h"

#include "engine/core/Log.h"
#include "src/shared/host/HostPluginAccess.h"
#include "src/shared/util/NumberText.h"

namespace Talvik::Shared {
namespace {

// Built on the first post or Reset rather than at program start, then reused.
HostPluginAccess& Plugin() {
  static HostPluginAccess plugin(NotificationPlugin::ClassName);
  return plugin;
}

// Passes a missing text on as null instead of the default text that ToString puts in the log.
engine::HostValue NameValue(const Notification::Name& name) {
  return name.Value ? engine::HostValue::String(*name.Value) : engine::HostValue::Null();
}

}  // namespace

void NotificationPlugin::PostNotification(const Notification::Name& name) {
  engine::Log::Info("postNotificationNoValue. name: " + name.ToString());
  Plugin().Instance().CallVoid("postNotificationNoValue", {NameValue(name)});
}

void NotificationPlugin::PostNotification(const Notification::Name& name, const std::optional<std::string>& value) {
  // A missing value and an empty one look the same in this log line, but the host call below keeps
  // them apart.
  engine::Log::Info("postNotificationStringValue. name: " + name.ToString() + ", value: " + value.value_or(""));
  Plugin().Instance().CallVoid("postNotificationStringValue",
                               {NameValue(name), value ? engine::HostValue::String(*value) : engine::HostValue::Null()});
}

void NotificationPlugin::PostNotification(const Notification::Name& name, std::int32_t value) {
  engine::Log::Info("postNotificationIntValue. name: " + name.ToString() + ", value: " + std::to_string(value));
  Plugin().Instance().CallVoid("postNotificationIntValue", {NameValue(name), engine::HostValue::Int(value)});
}

void NotificationPlugin::PostNotification(const Notification::Name& name, float value) {
  engine::Log::Info("postNotificationFloatValue. name: " + name.ToString() + ", value: " + NumberText::Float(value));
  Plugin().Instance().CallVoid("postNotificationFloatValue", {NameValue(name), engine::HostValue::Float(value)});
}

void NotificationPlugin::Reset() { Plugin().Reset(); }

}  // namespace Talvik::Shared
