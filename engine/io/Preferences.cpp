/*
 * Keeps named texts in one static store that mirrors a JSON file in the data folder. Public calls
 * other than Reload get the store from Loaded, which reads the file on first use and again when
 * the folder's root changes. Setting a key or deleting a present one changes the map first and
 * then rewrites the whole file through Save, so memory stays ahead of the disk when a write fails.
 */
#include "engine/io/Preferences.h"

#include <exception>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonWriter.h"

namespace engine {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct Store {
  bool loaded = false;
  std::filesystem::path root;  // of the data folder it was read from
  Values values;
  std::string unreadable;  // text of a damaged file, saved aside before the first write
  bool warnedNoFolder = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

Store& Loaded() {
  Store& s = TheStore();
  const std::filesystem::path root = DataFolder::IsSet() ? DataFolder::Root() : std::filesystem::path();
  if (s.loaded && s.root == root) return s;
  // Marks the store loaded before reading, so a failed read is not repeated on each access. Values
  // from the former root are dropped, including those held while no folder was set; only the
  // warning flag carries over, which keeps that warning to one per process.
  s = Store{.loaded = true, .root = root, .warnedNoFolder = s.warnedNoFolder};
  if (root.empty()) return s;
  try {
    if (!DataFolder::Exists(Preferences::FileName)) return s;
    const std::string text = DataFolder::ReadAllText(Preferences::FileName);
    try {
      std::map<std::string, std::string> read;
      // A blank file or a JSON null returns false here and leaves the map empty without counting
      // as damaged.
      if (JsonExactReader::ReadInto(text, read)) s.values.insert(read.begin(), read.end());
    } catch (const std::exception& e) {
      Log::Error(std::string("Stored preferences are unreadable and start empty: ") + e.what());
      s.unreadable = text;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Stored preferences could not be read: ") + e.what());
  }
  return s;
}

bool Save(Store& s) {
  if (s.root.empty()) {
    if (!std::exchange(s.warnedNoFolder, true)) Log::Warning("No data folder: stored preferences are kept in memory only.");
    return false;
  }
  try {
    // The damaged text goes aside before the main file is replaced, and is forgotten only once
    // that copy is written. If the copy throws, the original file stays untouched and the next
    // save tries again.
    if (!s.unreadable.empty()) {
      DataFolder::WriteAllText(std::string(Preferences::FileName) + ".unreadable", s.unreadable);
      s.unreadable.clear();
    }
    DataFolder::WriteAllText(Preferences::FileName, JsonWriter::Write(std::map<std::string, std::string>(s.values.begin(), s.values.end())));
    return true;
  } catch (const std::exception& e) {
    Log::Error(std::string("Stored preferences could not be written: ") + e.what());
    return false;
  }
}

}  // namespace

bool Preferences::HasKey(std::string_view key) { return Loaded().values.contains(key); }

std::optional<std::string> Preferences::GetString(std::string_view key) {
  const Values& values = Loaded().values;
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
  Store& s = Loaded();
  s.values.insert_or_assign(std::string(key), std::string(value));
  return Save(s);
}

bool Preferences::DeleteKey(std::string_view key) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  // An absent key is already deleted, so this succeeds without touching the disk.
  if (it == s.values.end()) return true;
  s.values.erase(it);
  return Save(s);
}

// Only drops the flag; the next access replaces the whole store, so values that never reached the
// disk are lost then.
void Preferences::Reload() { TheStore().loaded = false; }

}  // namespace engine
