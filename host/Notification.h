#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace golfhost {

// One notification the component posted through the notification plug-in.
struct Notification {
  std::optional<std::string> name;  // absent when the component passed null
  // monostate: posted without a value; nullopt string: a string value that was null.
  using Value = std::variant<std::monostate, std::optional<std::string>, std::int32_t, float>;
  Value value;
};

}  // namespace golfhost
