/*
 * Maps font names to their files and loads a font when it is first asked for. Register and
 * LoadList fill the entries; Load finds the name there, tries its files in order and keeps the
 * first font that opens, so later calls share it. The functions work on one process-wide state,
 * without a lock.
 */
#include "engine/ui/text/FontLibrary.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/io/JsonText.h"
#include "engine/io/PackagedFiles.h"

namespace engine {
namespace {

struct LibraryState {
  std::map<std::string, FontLibrary::Entry> entries;
  std::map<std::string, std::shared_ptr<FontAsset>> loaded;
  // Set by the first try at the packaged list, found or not, so Load does not read it again for an
  // unknown name.
  bool listTried = false;
};

LibraryState& State() {
  static LibraryState state;
  return state;
}

// Gives an empty string for a relative name the package lacks, which Load skips.
std::string ResolveFile(const std::string& file) {
  std::filesystem::path path(file);
  if (path.is_absolute()) return file;
  // Relative names stay inside the packaged fonts folder.
  if (!PackagedFiles::IsInitialised() || !PackagedFiles::Exists("fonts/" + file)) return {};
  return (PackagedFiles::Root() / "fonts" / path).string();
}

}  // namespace

bool FontLibrary::LoadPackagedList() {
  State().listTried = true;
  if (!PackagedFiles::IsInitialised() || !PackagedFiles::Exists(kListPath)) {
    Log::Warning(std::string("Font list '") + kListPath + "' not found");
    return false;
  }
  return LoadList(PackagedFiles::ReadAllText(kListPath));
}

bool FontLibrary::LoadList(const std::string& jsonText) {
  // Collected aside first: one bad entry throws, and the current entries and fonts stay.
  std::vector<Entry> parsed;
  try {
    const auto doc = engine::JsonText::ParseTree(jsonText);
    for (const auto& item : doc.at("fonts")) {
      Entry entry;
      entry.name = item.at("name").get<std::string>();
      for (const auto& file : item.at("files")) entry.files.push_back(file.get<std::string>());
      if (item.contains("faceIndex")) entry.faceIndex = item.at("faceIndex").get<int>();
      if (entry.name.empty() || entry.faceIndex < 0) throw std::runtime_error("bad font entry");
      parsed.push_back(std::move(entry));
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Font list is not valid: ") + e.what());
    return false;
  }
  auto& s = State();
  s.entries.clear();
  s.loaded.clear();
  // A name listed twice keeps its last entry.
  for (auto& entry : parsed) Register(std::move(entry));
  return true;
}

void FontLibrary::Register(Entry entry) {
  auto& s = State();
  // Otherwise Load would still return the font loaded under the old entry.
  s.loaded.erase(entry.name);
  std::string key = entry.name;
  s.entries[key] = std::move(entry);
}

bool FontLibrary::IsKnown(const std::string& name) { return State().entries.count(name) != 0; }

std::shared_ptr<FontAsset> FontLibrary::Load(const std::string& name) {
  auto& s = State();
  if (auto it = s.loaded.find(name); it != s.loaded.end()) return it->second;
  if (s.entries.empty() && !s.listTried && PackagedFiles::IsInitialised()) LoadPackagedList();
  auto entry = s.entries.find(name);
  if (entry == s.entries.end()) return nullptr;
  for (const auto& file : entry->second.files) {
    const std::string path = ResolveFile(file);
    if (path.empty() || !std::filesystem::exists(path)) continue;
    if (auto font = FontAsset::LoadFromFile(path, entry->second.faceIndex, name)) {
      // Only a success is kept; a name whose files all failed is tried again on the next call.
      s.loaded[name] = font;
      return font;
    }
  }
  return nullptr;
}

void FontLibrary::Clear() {
  auto& s = State();
  s.entries.clear();
  s.loaded.clear();
  // Lets the next Load read the packaged list again.
  s.listTried = false;
}

}  // namespace engine
