#pragma once
// Reads a hole archive back for the tests the way the component does:
// the component's zip reader with the archive password, Draco decoding, then the mesh adapter's
// conversion into the renderer's space (x mirrored, winding reversed).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/holebuilder/Geometry.h"

namespace Talvik::Tools::Testing {

struct ArchiveContents {
  std::vector<std::string> names;  // central-directory order
  std::map<std::string, std::vector<std::uint8_t>> data;
  std::map<std::string, std::uint16_t> encryption;  // ZIP_EM_* per entry
};

// None (with the reason in `error`) when the archive or any entry cannot be
// read whole with this password.
std::optional<ArchiveContents> ReadArchive(const std::string& path, const char* password, std::string& error);

struct DecodedMesh {
  bool isPointCloud = false;
  std::vector<Vec3f> positions;
  std::vector<Vec3f> normals;
  std::vector<Vec2f> uvs;
  std::vector<Triangle> triangles;
};

// Decodes with libdraco and applies the adapter's space conversion.
DecodedMesh DecodeWorldMesh(const std::vector<std::uint8_t>& bytes);

// True when (x, z) lies in the horizontal projection of one of the triangles.
bool CoversPoint(const DecodedMesh& mesh, double x, double z);

}  // namespace Talvik::Tools::Testing
