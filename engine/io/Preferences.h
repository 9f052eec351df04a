#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Stored preferences: named texts that outlive the process, kept as one JSON object of strings
// in the data folder ("Preferences.json"). Every set or delete rewrites the file atomically, so
// a crash never leaves half a file; the file is read once per data folder.
//
//   engine::Preferences::SetString("PLAYER_KEY", json);
//   if (auto json = engine::Preferences::GetString("PLAYER_KEY")) ...
//
// Without a data folder the values live in memory only (logged once). A file that cannot be
// read as such an object is logged, copied aside as "Preferences.json.unreadable" before the
// first write replaces it, and read as empty. Main thread only.
class Preferences {
 public:
  static constexpr const char* FileName = "Preferences.json";

  static bool HasKey(std::string_view key);
  static std::optional<std::string> GetString(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defaultValue) {
    return GetString(key).value_or(std::string(defaultValue));
  }
  // False when the value could not be stored on disk (it is kept in memory; the failure is logged).
  static bool SetString(std::string_view key, std::string_view value);
  static bool DeleteKey(std::string_view key);

  // Forgets what was read, so the next access reads the file again (tests, a new data folder).
  static void Reload();
};

}  // namespace engine
