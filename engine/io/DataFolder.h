#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's writable folder, named by the host. Paths are relative to it; one
// that could leave it (absolute, "..") is refused with IoException (Exists:
// false and a warning). Writes replace the file atomically.
class DataFolder {
 public:
  static void SetRoot(const std::filesystem::path& root);
  static std::filesystem::path Root();
  static bool IsSet();

  static std::filesystem::path Join(std::string_view relative);
  static bool Exists(std::string_view relative);
  static void CreateDirectory(std::string_view relative);
  // Names of the regular files directly in the folder, sorted; none when it is missing.
  static std::vector<std::string> ListFiles(std::string_view relative = {});
  static std::vector<std::uint8_t> ReadAllBytes(std::string_view relative);
  static std::string ReadAllText(std::string_view relative);
  static void WriteAllBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes);
  static void WriteAllText(std::string_view relative, std::string_view text);
  // True when a file was removed.
  static bool Delete(std::string_view relative);
};

}  // namespace engine
