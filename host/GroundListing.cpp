/*
 * Loads one hole without a range scene and prints what the golf queries answer at given points.
 * InspectGround unpacks the records, builds terrain and layout under one root object, then asks
 * TerrainUtil and GolfTerrainUtil about each point. InspectedHole supplies the hole map they read,
 * so it must be filled before the first query. Passwords are available only while the records are
 * unpacked, and the root object is destroyed on return or on an exception.
 */
#include "host/GroundListing.h"

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/io/JsonNumberText.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "host/HoleListing.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HoleMapProvider.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/holemap/IHoleMap.h"
#include "src/environment/layout/GolfTerrainUtil.h"
#include "src/scenes/HoleLayout.h"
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
  // Two precisions exist: 2 gives hundredths, and any other value gives thousandths.
  const float scale = decimals == 2 ? 100.0f : 1000.0f;
  float r = std::round(value * scale) / scale;
  // Negative zero compares equal to zero, so the assignment drops its sign: -0.0004 at three
  // decimals rounds to -0 and prints as 0.
  if (r == 0.0f) r = 0.0f;  // no "-0"
  return Number(r);
}

// The loaded hole as the golf queries read it (the range scenes' hole map plays this role):
// terrain layers, then the dogleg lines, tee boxes and pins built from the pruned record.
class InspectedHole : public engine::Behaviour, public Talvik::Features::HoleMap::IHoleMap {
 public:
  Talvik::Features::HoleMap::TerrainMeshes* terrain = nullptr;
  Talvik::Scenes::HoleLayout layout;
  std::optional<Talvik::Features::HoleMap::HolemapInfo> holemapInfo;
  std::optional<Talvik::Features::HoleMap::HoleInfo> holeInfo;

  const ::Talvik::Features::HoleMap::HolemapInfo* HolemapInfo() const override {
    // Null until InspectGround has stored the unpacked record, and the same goes for HoleInfo
    // below.
    return holemapInfo ? &*holemapInfo : nullptr;
  }
  ::Talvik::Features::HoleMap::HoleInfo* HoleInfo() const override {
    // The interface hands out a mutable pointer from a const method, so the constness that the
    // member gains here has to be cast away.
    return holeInfo ? const_cast<::Talvik::Features::HoleMap::HoleInfo*>(&*holeInfo) : nullptr;
  }
  ::Talvik::Features::HoleMap::DoglegLines* DoglegLines() const override { return layout.doglegLines; }
  ::Talvik::Features::HoleMap::TeeBoxes* TeeBoxes() const override { return layout.teeBoxes; }
  ::Talvik::Features::HoleMap::Pins* Pins() const override { return layout.pins; }
  engine::Light* Sun() const override { return nullptr; }
  Talvik::Features::HoleMap::BiomeArchetypeSO* BiomeArchetype() const override { return nullptr; }
  Talvik::Features::HoleMap::TerrainMeshes* Terrain() const override { return terrain; }
  ::Talvik::Features::HoleMap::Trees* Trees() const override { return nullptr; }
  // Reads through layout, so it must not be called before InspectGround has assigned the built
  // layout; the same holds for SetActiveHoleIndex.
  int ActiveHoleIndex() const override { return layout.doglegLines->ActiveDoglegLineIndex(); }
  void LoadHole(const std::string&) override {}
  void SetActiveHoleIndex(int index) override {
    // Dogleg line and pin are moved together so that both describe the same hole.
    layout.doglegLines->SetActiveDoglegLineIndex(index);
    layout.pins->SetActivePinIndex(index);
  }
};

// Makes the key file the password source for one block. The source holds a reference to keys, so
// the destructor puts an empty one back before that reference can go stale.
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
  engine::GameObject* root = engine::GameObject::Create("HoleMap");
  auto* hole = root->AddComponent<InspectedHole>();
  root->AddComponent<Talvik::Features::HoleMap::HoleMapProvider>();
  // The objects go before the engine's registries do, on every way out.
  struct Teardown {
    engine::GameObject* root;
    // teardown is declared after zip, so it is destroyed first: if the terrain fails to load, the
    // objects go while the archive is still open.
    ~Teardown() { engine::Object::DestroyImmediate(root); }
  } teardown{root};
  {
    PasswordScope passwords(keys);
    // The archive is kept open because LoadTerrain reads the layers from it further down.
    auto [holemapInfo, holeInfo] = HoleMapUtil::UnpackHoleZipFile(holeUrl, zip, /*releaseZip=*/false);
    if (!holemapInfo || !holeInfo) throw InspectError("the hole records of " + holeUrl + " cannot be used");
    hole->holemapInfo = std::move(holemapInfo);
    hole->holeInfo = std::move(holeInfo);
  }
  hole->terrain = Talvik::Scenes::BuildTerrainLayers(root->transform());
  if (!hole->terrain->LoadTerrain(*zip, {}))
    throw InspectError("the terrain layers of " + holeUrl + " cannot be built");
  // The terrain is built and nothing below reads the archive, so it is closed here.
  zip.reset();
  // The layout the hazard test needs: the active pin and dogleg line.
  hole->layout = Talvik::Scenes::BuildHoleLayout(root->transform());
  // The order counts: the record is validated before the dogleg lines are built from it, and the
  // pins are built from those lines.
  hole->holeInfo->PostAssetLoadValidation();
  hole->layout.doglegLines->Initialize(*hole->holeInfo);
  hole->layout.pins->Initialize(*hole->layout.doglegLines);

  for (const GroundPoint& p : points) {
    const engine::Vector3 at(p.x, 0.0f, p.z);
    out << "ground " << Number(p.x) << "," << Number(p.z) << "\n";
    engine::Vector3 normal;
    // The normal decides whether there is ground at the point, so height and slope are printed as
    // none together with it.
    if (TerrainUtil::GetSurfaceNormal(at, normal)) {
      out << "  height: " << Rounded(TerrainUtil::SampleTerrainHeight(at, 0.0f), 3) << "\n";
      out << "  normal: (" << Rounded(normal.x, 3) << ", " << Rounded(normal.y, 3) << ", " << Rounded(normal.z, 3)
          << ")\n";
      // The angle between the normal and straight up: level ground gives 0, and a normal leaning
      // halfway to the horizontal gives 45.
      out << "  slope: " << Rounded(engine::Vector3::Angle(normal, engine::Vector3::up()), 2) << " degrees\n";
    } else {
      out << "  height: none\n  normal: none\n  slope: none\n";
    }
    // These four lines are printed for points without ground too, so each point has the same set
    // of lines.
    out << "  surface: " << engine::EnumName(TerrainUtil::SampleTerrainType(at)) << "\n";
    out << "  water: " << YesNo(TerrainUtil::CheckWaterHazard(at)) << "\n";
    out << "  out of bounds: " << YesNo(GolfTerrainUtil::CheckOutOfBounds(at)) << "\n";
    out << "  hazard: " << YesNo(GolfTerrainUtil::CheckTreeAreaHazard(at)) << "\n";
  }
  out.flush();
}

}  // namespace golfhost
