#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace golfhost {

// Archive passwords by archive url, from a JSON object {"url": "password", ...}.
class KeyFile {
 public:
  KeyFile() = default;
  // Throws HostFileError when the file is unreadable or not such an object.
  static KeyFile Load(const std::filesystem::path& path);

  std::optional<std::string> Find(const std::string& url) const;
  std::size_t Count() const { return _keys.size(); }

 private:
  std::map<std::string, std::string> _keys;
};

}  // namespace golfhost
