#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostPlugin.h"

namespace Talvik::Test {

// A host that records every call and answers each through a test's own function; getInstance
// gets a fresh handle unless the function answers it. Unanswered calls fail as a missing
// Java method would.
class AnsweringHost {
 public:
  using Answer = std::function<std::optional<engine::HostValue>(const engine::HostCall&)>;

  std::vector<engine::HostCall> calls;

  void Install(Answer answer) {
    _answer = std::move(answer);
    engine::HostPlugin::SetCallback([this](const engine::HostCall& call) { return Respond(call); });
  }

  std::vector<engine::HostCall> CallsTo(const std::string& method) const {
    std::vector<engine::HostCall> out;
    for (const auto& call : calls)
      if (call.method == method) out.push_back(call);
    return out;
  }

 private:
  engine::HostValue Respond(const engine::HostCall& call) {
    calls.push_back(call);
    if (std::optional<engine::HostValue> value = _answer ? _answer(call) : std::nullopt) return *value;
    if (call.method == "getInstance") return engine::HostValue::Object(static_cast<std::int64_t>(calls.size()));
    throw engine::HostCallException("no method " + call.className + "." + call.method);
  }

  Answer _answer;
};

}  // namespace Talvik::Test
