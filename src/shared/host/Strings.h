#pragma once

#include <cstdint>
#include <string>

namespace Talvik::Shared {

// The component's entry point for user-visible text: the host's translation of a key such
// as "lbl_yard", fetched anew on every call (the host owns the language). A null answer
// reads as empty text. Host failures reach the caller.
class Strings {
 public:
  static std::string Localized(const std::string& key);
  static std::string Localized(const std::string& key, const std::string& param);
  static std::string Localized(const std::string& key, const std::string& param1, const std::string& param2);
  static std::string Localized(const std::string& key, std::int32_t param);
  static std::string Localized(const std::string& key, float param);
  // Literals are text parameters, not numbers.
  static std::string Localized(const std::string& key, const char* param) { return Localized(key, std::string(param)); }
};

}  // namespace Talvik::Shared
