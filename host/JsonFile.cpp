#include "host/JsonFile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace golfhost {

std::map<std::string, std::string> ReadStringMap(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw HostFileError("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) throw HostFileError(path.string() + " is not valid JSON");
  if (!json.is_object()) throw HostFileError(path.string() + " must hold one JSON object");
  std::map<std::string, std::string> map;
  for (const auto& [name, value] : json.items()) {
    // Member names only: the values may be passwords.
    if (!value.is_string()) throw HostFileError(path.string() + ": the value of \"" + name + "\" is not a string");
    map.emplace(name, value.get<std::string>());
  }
  return map;
}

}  // namespace golfhost
