/*
 * Reads a JSON file into a map of strings and words the reason when a file cannot be opened.
 * ReadStringMap checks the file, the syntax and the shape in that order, and throws at the first
 * fault.
 */
#include "host/JsonFile.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <nlohmann/json.hpp>
#include <sstream>

namespace golfhost {

std::string FileErrorReason(const std::filesystem::path& path, int errorNumber) {
  std::error_code error;
  // The overload with an error code is used so that looking for the reason does not itself throw.
  auto status = std::filesystem::status(path, error);
  if (error) return error.message();
  // Opening a directory may leave no error number, so it is recognised by type.
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  if (errorNumber != 0) return std::generic_category().message(errorNumber);
  return "the file cannot be opened";
}

std::map<std::string, std::string> ReadStringMap(const std::filesystem::path& path) {
  // Cleared so that an older error is not blamed.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path))
    throw HostFileError("cannot read " + path.string() + ": " + FileErrorReason(path, errno));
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
