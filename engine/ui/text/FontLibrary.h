#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/FontAsset.h"

namespace engine {

// Font resources by name ("NotoSansArabic-Regular SDF"). The packaged list "fonts/FontList.json"
// names, for each resource, the font files to try in order (absolute system paths, or paths
// inside the packaged folder) and the face inside a collection.
class FontLibrary {
 public:
  struct Entry {
    std::string name;
    std::vector<std::string> files;
    int faceIndex = 0;
  };

  static constexpr const char* kListPath = "fonts/FontList.json";
  // The UI's main font, whose fallback list covers the scripts it lacks.
  static constexpr const char* kMainFontName = "NotoSans-Regular SDF";

  // Reads the packaged list (replacing earlier entries); false, logged, when it is missing or bad.
  static bool LoadPackagedList();
  // Parses a list text; false and the entries unchanged on bad text.
  static bool LoadList(const std::string& jsonText);
  static void Register(Entry entry);
  static bool IsKnown(const std::string& name);

  // The loaded font, shared by every caller; none (without a log line) when the name is not
  // listed or none of its files loads. The packaged list is read on first use when nothing
  // was registered before.
  static std::shared_ptr<FontAsset> Load(const std::string& name);
  static std::shared_ptr<FontAsset> MainFont() { return Load(kMainFontName); }

  // Forgets the entries and the loaded fonts (fonts still held elsewhere stay alive).
  static void Clear();
};

}  // namespace engine
