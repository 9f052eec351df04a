/*
 * Turns a hole description file into the entries of a password-protected archive. BuildArchive
 * reads and checks the JSON, has the terrain meshed, encodes meshes and point clouds with Draco,
 * and passes the finished entries to the archive writer. The entries stay in memory until then, so
 * a failure while building leaves the output path untouched. Error messages gain the description's
 * path on the way up.
 */
#include "tools/holebuilder/HoleBuilder.h"

#include <algorithm>
#include <fstream>
#include <limits>

#include "tools/holebuilder/DracoEncoding.h"
#include "tools/holebuilder/FeaturePacking.h"
#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/HoleRecords.h"
#include "tools/holebuilder/TerrainBuilder.h"

namespace Talvik::Tools {

namespace {

// 64 MiB (64 * 1,048,576 = 67,108,864 bytes), tested before the text buffer is allocated.
constexpr std::uintmax_t kMaxDescriptionBytes = 64u << 20;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Extent of the physics ground: what the map covers and its height range. The apron
// around a grid is scenery, off the map.
Vec3d BoundsSize(const WorldMesh& mesh, const std::optional<GridSpec>& grid) {
  // lo starts at the largest double and hi at its negative, so the first vertex that counts
  // replaces both.
  Vec3d lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  Vec3d hi{-lo.x, -lo.y, -lo.z};
  for (const Vec3f& p : mesh.positions) {
    // Vertices on the grid's edge count: with min.x 0 and 40 cells of 2.5, x = 100 is kept and x =
    // 105 skipped. Without an apron every vertex counts.
    if (grid && grid->apron &&
        !(p.x >= grid->min.x && p.z >= grid->min.z && p.x <= grid->min.x + grid->cellsX * grid->spacing &&
          p.z <= grid->min.z + grid->cellsZ * grid->spacing)) {
      continue;
    }
    lo = {std::min<double>(lo.x, p.x), std::min<double>(lo.y, p.y), std::min<double>(lo.z, p.z)};
    hi = {std::max<double>(hi.x, p.x), std::max<double>(hi.y, p.y), std::max<double>(hi.z, p.z)};
  }
  return {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z};
}

}  // namespace

std::vector<ArchiveEntry> HoleBuilder::BuildEntries(const HoleDescription& description) {
  const TerrainBuilder terrain(description);
  std::vector<NamedMesh> meshes = terrain.BuildLayers();

  Vec3d mapSize;
  // A size given in the description wins, and the mesh is then not measured.
  if (description.holemap.mapSize) {
    mapSize = *description.holemap.mapSize;
  } else {
    for (const NamedMesh& named : meshes) {
      if (named.entryName == "PhysicsMesh.drc") mapSize = BoundsSize(named.mesh, description.grid);
    }
  }

  std::vector<ArchiveEntry> entries;
  entries.push_back({"Holemap.json", Bytes(HolemapRecordJson(description, mapSize))});
  entries.push_back({"hole.json", Bytes(HoleRecordJson(description))});
  for (const NamedMesh& named : meshes) entries.push_back({named.entryName, EncodeDracoMesh(named.mesh)});

  // The lambda holds a reference to terrain, so it must not outlive this call.
  const GroundHeightFn ground = [&terrain](Vec2d p) { return terrain.GroundHeight(p); };
  for (int kind = 0; kind < kFeatureKindCount; ++kind) {
    const auto& features = description.features[kind];
    if (features.empty()) continue;  // an absent cloud is the same as an empty one
    const auto featureKind = static_cast<FeatureKind>(kind);
    const std::string name = FeatureEntryName(featureKind);
    // Dropping ".drc" gives the error path the description's own key, as in "features.Rock" for
    // Rock.drc.
    const std::vector<Vec3f> points = PackFeatures(features, featureKind == FeatureKind::ExpandedRock, ground,
                                                   "features." + name.substr(0, name.size() - 4));
    entries.push_back({name, EncodeDracoPointCloud(points)});
  }
  return entries;
}

HoleDescription HoleBuilder::ReadDescription(const std::string& path) {
  // Opening at the end makes tellg report the file's length; binary mode keeps that equal to the
  // bytes read below.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) throw HoleBuildError("cannot read " + path);
  const std::streamoff size = file.tellg();
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxDescriptionBytes) {
    throw HoleBuildError(path + ": the description is too large");
  }
  std::string text(static_cast<size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(text.data(), size)) throw HoleBuildError("cannot read " + path);
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    throw HoleBuildError(path + ": not valid JSON: " + error.what());
  }
  try {
    return HoleDescription::FromJson(json);
  } catch (const HoleBuildError& error) {
    throw HoleBuildError(path + ": " + error.what());
  }
}

void HoleBuilder::BuildArchive(const std::string& descriptionPath, const std::string& archivePath,
                               const std::string& password, ZipEncryption encryption) {
  // ReadDescription puts the path into its own messages, so it stays outside the try; inside, the
  // path would appear twice.
  const HoleDescription description = ReadDescription(descriptionPath);
  std::vector<ArchiveEntry> entries;
  try {
    entries = BuildEntries(description);
  } catch (const HoleBuildError& error) {
    throw HoleBuildError(descriptionPath + ": " + error.what());
  }
  HoleArchiveWriter::Write(archivePath, entries, password, encryption);
}

}  // namespace Talvik::Tools
