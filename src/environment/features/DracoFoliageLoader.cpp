/*
 * Reads feature instances from a Draco mesh whose vertices are packed data, not geometry.
 * LoadFeatureParams fetches the mesh, Decode checks the point count and cuts it into groups of
 * three or six, and DecodeOne unpacks one group. The mesh callback writes to a local by reference,
 * so it has to run before LoadDracoMesh returns.
 */
#include "src/environment/features/DracoFoliageLoader.h"

#include <cstdint>

#include "src/environment/terrain/DracoLoader.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Features::HoleMap {

using engine::Quaternion;
using engine::Vector3;

namespace {
// The cast truncates towards zero: 2.6 gives 3 but -1.6 gives -1, so this rounds to nearest only
// for values from zero up.
int RoundHalfUpTruncated(float v) { return static_cast<int>(v + 0.5f); }
}  // namespace

// Expects at least three points, or six with gradients, and does not check; Decode guarantees it
// through its stride.
FeatureParams DracoFoliageLoader::DecodeOne(std::span<const Vector3> p, bool loadGradients) {
  FeatureParams f;
  f.Position = p[0];
  // Z first, then X, then Y, each negated: the composite Y·X·Z on column vectors.
  const Quaternion z = Quaternion::AngleAxis(-p[1].z, {0, 0, 1});
  const Quaternion x = Quaternion::AngleAxis(-p[1].x, {1, 0, 0});
  const Quaternion y = Quaternion::AngleAxis(-p[1].y, {0, 1, 0});
  f.Rotation = y * x * z;
  // Scale is stored negated and in hundredths: -250 becomes 2.5.
  f.Scale = p[2].x / -100.0f;
  f.ID = RoundHalfUpTruncated(p[2].y);
  // From 16 up, the high four bits are the tier and the low four the shadow strength: 44 gives
  // tier 2 and 12/15 = 0.8. Smaller codes are a bare tier with full shadow.
  const int code = RoundHalfUpTruncated(p[2].z) & 0xFF;
  if (code >= 16) {
    f.Tier = code >> 4;
    f.ShadowIntensity = static_cast<float>(code & 15) / 15.0f;
  } else {
    f.Tier = code;
    f.ShadowIntensity = 1.0f;
  }
  if (loadGradients) {
    f.BlendingFeatures = true;
    // Components are stored in reverse order as hundredths: (10, 50, 100) becomes (1, 0.5, 0.1).
    f.GradientR = ReverseComponents(p[3]) / 100.0f;
    f.GradientG = ReverseComponents(p[4]) / 100.0f;
    f.SurfaceNormal = ReverseComponents(p[5]) / 100.0f;
  }
  return f;
}

std::vector<FeatureParams> DracoFoliageLoader::Decode(std::span<const Vector3> points, bool loadGradients) {
  const std::size_t s = loadGradients ? 6 : 3;
  if (points.size() % s != 0) throw Shared::InvalidResourceException("Invalid Draco file.");
  std::vector<FeatureParams> records;
  records.reserve(points.size() / s);
  for (std::size_t k = 0; k < points.size(); k += s) records.push_back(DecodeOne(points.subspan(k, s), loadGradients));
  return records;
}

std::vector<FeatureParams> DracoFoliageLoader::LoadFeatureParams(const engine::ZipArchive& zipFile,
                                                                 const std::string& meshFileName,
                                                                 bool loadGradients) const {
  std::vector<FeatureParams> result;
  DracoLoader::LoadDracoMesh(zipFile, meshFileName, false, true, [&](const std::shared_ptr<engine::Mesh>& mesh) {
    if (!mesh) return;
    result = Decode(mesh->vertices(), loadGradients);
  });
  return result;
}

}  // namespace Talvik::Features::HoleMap
