#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace golfhost {

// A host data file that cannot be used; the message names the file and the fault.
class HostFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a file could not be opened, in the operating system's words ("No such file or directory");
// errorNumber is errno as the failed open left it.
std::string FileErrorReason(const std::filesystem::path& path, int errorNumber);

// Reads a JSON object whose every member is a string. Throws HostFileError.
std::map<std::string, std::string> ReadStringMap(const std::filesystem::path& path);

}  // namespace golfhost
