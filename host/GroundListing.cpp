#include "host/GroundListing.h"

#include <memory>

#include "engine/io/JsonNumberText.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "host/HoleListing.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/scenes/TerrainLayers.h"
#include "src/shared/settings/TerrainType.h"
#include "src/shared/util/TerrainUtil.h"

namespace golfhost {
namespace {

using Talvik::Features::HoleMap::HoleMapUtil;
using Talvik::GameModes::GolfTerrainUtil;
using Talvik::Shared::TerrainUtil;

std::string Number(float value) { return engine::JsonNumberText::Float(value); }
std::string YesNo(bool b) { return b ? "yes" : "no"; }

// Shown to a few decimals: enough to tell surfaces apart, stable across builds.
std::string Rounded(float value, int decimals) {
  const float scale = decimals == 2 ? 100.0f : 1000.0f;
  float r = std::round(value * scale) / scale;
  if (r == 0.0f) r = 0.0f;  // no "-0"
  return Number(r);
}

class PasswordScope {
 public:
  explicit PasswordScope(const KeyFile& keys) {
    HoleMapUtil::SetPasswordSource([&keys](const std::string& url) { return keys.Find(url); });
  }
  ~PasswordScope() { HoleMapUtil::SetPasswordSource({}); }
  PasswordScope(const PasswordScope&) = delete;
  PasswordScope& operator=(const PasswordScope&) = delete;
};

}  // namespace

void InspectGround(const std::string& holeUrl, const std::filesystem::path& packagedDir, const KeyFile& keys,
                   const std::vector<GroundPoint>& points, std::ostream& out) {
  engine::PackagedFiles::Initialise(packagedDir);
  std::unique_ptr<engine::ZipArchive> zip;
  {
    PasswordScope passwords(keys);
    auto [holemapInfo, holeInfo] = HoleMapUtil::UnpackHoleZipFile(holeUrl, zip, /*releaseZip=*/false);
    if (!holemapInfo || !holeInfo) throw InspectError("the hole records of " + holeUrl + " cannot be used");
  }
  auto* terrain = Talvik::Scenes::BuildTerrainLayers();
  if (!terrain->LoadTerrain(*zip, {})) throw InspectError("the terrain layers of " + holeUrl + " cannot be built");
  zip.reset();

  for (const GroundPoint& p : points) {
    const engine::Vector3 at(p.x, 0.0f, p.z);
    out << "ground " << Number(p.x) << "," << Number(p.z) << "\n";
    engine::Vector3 normal;
    if (TerrainUtil::GetSurfaceNormal(at, normal)) {
      out << "  height: " << Rounded(TerrainUtil::SampleTerrainHeight(at, 0.0f), 3) << "\n";
      out << "  normal: (" << Rounded(normal.x, 3) << ", " << Rounded(normal.y, 3) << ", " << Rounded(normal.z, 3)
          << ")\n";
      out << "  slope: " << Rounded(engine::Vector3::Angle(normal, engine::Vector3::up()), 2) << " degrees\n";
    } else {
      out << "  height: none\n  normal: none\n  slope: none\n";
    }
    out << "  surface: " << engine::EnumName(TerrainUtil::SampleTerrainType(at)) << "\n";
    out << "  water: " << YesNo(TerrainUtil::CheckWaterHazard(at)) << "\n";
    out << "  out of bounds: " << YesNo(GolfTerrainUtil::CheckOutOfBounds(at)) << "\n";
    out << "  hazard: " << YesNo(GolfTerrainUtil::CheckTreeAreaHazard(at)) << "\n";
  }
  out.flush();
}

}  // namespace golfhost
