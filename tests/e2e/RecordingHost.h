#pragma once

// The host at the C ABI boundary for whole-practice tests: one object per getInstance, every
// notification recorded with the frame it came in, archive keys from the demo key file, every
// other call refused as a missing Java method would be.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "talvik/component.h"

namespace TalvikTest {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Posted {
  std::string name;
  std::string value;  // the notification's text value; empty without one
  int frame = 0;
};

struct RecordingHost {
  static constexpr const char* NotificationClass = "com.talvik.unity.apps.golf.NotificationUnityPlugin";
  static constexpr const char* DecryptionClass = "com.talvik.unity.apps.golf.DecryptionUnityPlugin";

  std::map<std::string, std::string> keys;
  std::vector<Posted> posted;
  std::vector<std::pair<int, std::string>> lines;  // log lines with the frame each came in
  int frame = 0;
  std::int64_t nextHandle = 1;
  std::string answer;

  explicit RecordingHost(const std::filesystem::path& keyFile) {
    const nlohmann::json demoKeys = nlohmann::json::parse(ReadText(keyFile));
    for (const auto& [url, password] : demoKeys.items()) keys[url] = password.get<std::string>();
  }

  static void Call(void* user, const talvik_call* call, talvik_call_result* result) {
    auto& host = *static_cast<RecordingHost*>(user);
    *result = talvik_call_result{};
    const std::string method = call->method;
    if (method == "getInstance" && call->is_static) {
      result->answered = 1;
      result->value.type = TALVIK_OBJECT;
      result->value.object = host.nextHandle++;
      return;
    }
    if (std::strcmp(call->class_name, NotificationClass) == 0 && method.rfind("postNotification", 0) == 0) {
      Posted p{call->arg_count > 0 && call->args[0].string ? call->args[0].string : "", "", host.frame};
      if (call->arg_count > 1 && call->args[1].type == TALVIK_STRING && call->args[1].string) p.value = call->args[1].string;
      host.posted.push_back(p);
      result->answered = 1;
      result->value.type = TALVIK_VOID;
      return;
    }
    if (std::strcmp(call->class_name, DecryptionClass) == 0 && method == "getDecryptionKey" && call->arg_count == 1) {
      auto it = host.keys.find(call->args[0].string ? call->args[0].string : "");
      if (it != host.keys.end()) {
        host.answer = it->second;
        result->answered = 1;
        result->value.type = TALVIK_STRING;
        result->value.string = host.answer.c_str();
        return;
      }
    }
    if (std::strstr(call->class_name, "StringLocalizationUnityPlugin") && call->arg_count > 0 && call->args[0].string) {
      host.answer = call->args[0].string;  // the key stands for its text
      result->answered = 1;
      result->value.type = TALVIK_STRING;
      result->value.string = host.answer.c_str();
      return;
    }
    result->error = "not answered by the test host";
  }

  static void Log(void* user, talvik_log_level, const char* line) {
    auto& host = *static_cast<RecordingHost*>(user);
    host.lines.emplace_back(host.frame, line ? line : "");
  }

  // Names posted after UnityInterfaceReady, from the index `from` of `posted` on.
  std::vector<std::string> Names(std::size_t from = 0) const {
    std::vector<std::string> names;
    for (std::size_t i = from; i < posted.size(); ++i)
      if (posted[i].name != "UnityInterfaceReady") names.push_back(posted[i].name);
    return names;
  }
  // The results notifications, in order.
  std::vector<const Posted*> Results() const {
    std::vector<const Posted*> out;
    for (const auto& p : posted)
      if (p.name == "ShotSimulationDidFinish" || p.name == "PuttSimulationDidFinish") out.push_back(&p);
    return out;
  }
  int FirstFrameOf(const std::string& name) const {
    for (const auto& p : posted)
      if (p.name == name) return p.frame;
    return -1;
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& p : posted) n += p.name == name ? 1 : 0;
    return n;
  }
  bool Logged(const std::string& part) const {
    for (const auto& [frame, line] : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace TalvikTest
