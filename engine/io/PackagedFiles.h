#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Read-only access to the files packaged with the app, below one root folder.
// Paths are relative to the root with '/' separators; a path that could leave
// the root (absolute, "..") is refused: it does not exist, with a warning.
class PackagedFiles {
 public:
  // The first call sets the root; later calls with another root are ignored
  // with a warning until Shutdown.
  static void Initialise(const std::filesystem::path& root);
  static bool IsInitialised();
  static std::filesystem::path Root();
  // Forgets the root (component stop; tests).
  static void Shutdown();

  static bool Exists(std::string_view path);
  // Each raises IoException when the file is refused, missing or unreadable.
  static std::unique_ptr<std::istream> Open(std::string_view path);
  static std::vector<std::uint8_t> ReadAllBytes(std::string_view path);
  static std::string ReadAllText(std::string_view path);
  static std::vector<std::string> ReadAllLines(std::string_view path);

 private:
  static std::filesystem::path Resolve(std::string_view path);  // empty when refused
  static std::filesystem::path ResolveExisting(std::string_view path);
};

}  // namespace engine
