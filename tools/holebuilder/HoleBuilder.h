#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/holebuilder/HoleArchiveWriter.h"
#include "tools/holebuilder/HoleDescription.h"

namespace Talvik::Tools {

// Makes a hole archive from a description: "Holemap.json", "hole.json", the
// terrain layers in the terrain loader's order, the backplate, then the
// feature point clouds. Every failure is a HoleBuildError.
class HoleBuilder {
 public:
  static std::vector<ArchiveEntry> BuildEntries(const HoleDescription& description);

  static HoleDescription ReadDescription(const std::string& path);

  static void BuildArchive(const std::string& descriptionPath, const std::string& archivePath,
                           const std::string& password, ZipEncryption encryption);
};

}  // namespace Talvik::Tools
