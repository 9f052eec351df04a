#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/KeyFile.h"
#include "host/Notification.h"
#include "host/StringTable.h"
#include "talvik/component.h"

namespace golfhost {

// What the UI plug-in reports: a 1080 x 2400 portrait phone unless told otherwise.
struct DeviceAreas {
  std::string safeArea = R"({"Top":96,"Bottom":63,"Left":0,"Right":0})";
  std::string systemGestureArea = R"({"Top":96,"Bottom":63,"Left":79,"Right":79})";
  std::string screenSize = R"({"Width":1080,"Height":2400})";
};

// Plays the host's plug-in classes: answers every call the component makes through the
// talvik_host_call_fn, by class, method and signature, as a JNI lookup would.
class PluginAnswers {
 public:
  using NotificationSink = std::function<void(const Notification&)>;

  static constexpr const char* NotificationClass = "com.talvik.unity.apps.golf.NotificationUnityPlugin";
  static constexpr const char* DecryptionClass = "com.talvik.unity.apps.golf.DecryptionUnityPlugin";
  static constexpr const char* LocalizationClass = "com.talvik.unity.apps.golf.StringLocalizationUnityPlugin";
  static constexpr const char* UIClass = "com.talvik.unity.apps.golf.UIUnityPlugin";
  static constexpr const char* TemperatureClass = "com.talvik.unity.apps.golf.TemperatureUnityPlugin";
  static constexpr const char* ClubTrackFragmentClass = "com.talvik.unity.apps.golf.ClubTrackFragment";
  static constexpr std::int32_t Temperature = 20;

  PluginAnswers(KeyFile keys, StringTable strings, NotificationSink sink, DeviceAreas areas = {});
  PluginAnswers(const PluginAnswers&) = delete;
  PluginAnswers& operator=(const PluginAnswers&) = delete;

  // --show-calls: each call other than the notification and decryption plug-ins' is passed to
  // echo as one line, "golfhost: call CLASS.METHOD(ARGS)", before it is answered.
  void SetCallEcho(std::function<void(const std::string& line)> echo) { _echo = std::move(echo); }
  static std::string CallText(const talvik_call& call);

  // What getScreenSize answers from now on.
  void SetScreenSize(int width, int height);

  // Texts put into result stay valid until the next call.
  void Answer(const talvik_call& call, talvik_call_result& result);

  // The talvik_config.host_call callback; user is the PluginAnswers.
  static void Callback(void* user, const talvik_call* call, talvik_call_result* result);

 private:
  struct Reply;
  using Run = std::function<void(const talvik_call&, Reply&)>;
  struct Method {
    bool isStatic = false;
    std::vector<talvik_value_type> params;  // TALVIK_STRING also accepts null
    talvik_value_type returns = TALVIK_VOID;
    Run run;
  };
  struct PluginClass {
    bool singleton = false;     // handed out by static getInstance()
    bool constructible = false; // has a constructor without arguments
    std::map<std::string, Method> methods;
  };

  void DefineClasses();
  void Fail(talvik_call_result& result, std::string text);
  std::int64_t NewHandle(const std::string& className);
  void Post(const talvik_call& call, Notification::Value value);

  KeyFile _keys;
  StringTable _strings;
  NotificationSink _sink;
  DeviceAreas _areas;
  std::map<std::string, PluginClass> _classes;
  std::map<std::string, std::int64_t> _singletons;  // class -> its one instance
  std::map<std::int64_t, std::string> _objects;     // handle -> class
  std::int64_t _nextHandle = 1;
  std::function<void(const std::string&)> _echo;
  std::string _answer;  // the last string answer, kept for the component to copy
  std::string _error;
};

}  // namespace golfhost
