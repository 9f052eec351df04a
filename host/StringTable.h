#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace golfhost {

using StringParam = std::variant<std::string, std::int32_t, float>;

// The host's translations: key -> text, where a text may hold Java format specifiers
// (%s, %d, %f, %.2f, %1$s, %%) that the parameters fill, as Android's getString does.
class StringTable {
 public:
  StringTable() = default;
  explicit StringTable(std::map<std::string, std::string> texts) : _texts(std::move(texts)) {}
  // Throws HostFileError when the file is unreadable or not an object of strings.
  static StringTable Load(const std::filesystem::path& path);

  // The filled text of key; an unknown key answers the key itself.
  std::string Localized(const std::string& key, const std::vector<StringParam>& params = {}) const;

 private:
  std::map<std::string, std::string> _texts;
};

// Fills Java format specifiers in text; a specifier that names no parameter stays as written.
std::string FillFormat(const std::string& text, const std::vector<StringParam>& params);

}  // namespace golfhost
