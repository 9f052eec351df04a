/*
 * Loads the passwords through ReadStringMap, whose errors pass through, and finds one by the exact
 * url text.
 */
#include "host/KeyFile.h"

#include "host/JsonFile.h"

namespace golfhost {

KeyFile KeyFile::Load(const std::filesystem::path& path) {
  KeyFile file;
  file._keys = ReadStringMap(path);
  return file;
}

std::optional<std::string> KeyFile::Find(const std::string& url) const {
  auto it = _keys.find(url);
  if (it == _keys.end()) return std::nullopt;
  return it->second;
}

}  // namespace golfhost
