/*
 * Checks how a pair of backplates is picked by map height, created under the loader's object and
 * given a mesh. The first test passes heights, thresholds and a mesh directly. The second runs the
 * whole stage on a sample archive, where the result says whether the stage succeeded, which is not
 * the same as whether anything was created.
 */
#include "src/environment/layout/BackplateLoader.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/environment/terrain/SampleHole.h"
#include "engine/render/MeshFilter.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Test {
namespace {

using Features::HoleMap::BackplateLoader;
using Features::HoleMap::Backplates;
using Features::HoleMap::HolemapInfo;

// Builds six empty templates that differ only in name, so the children's names reveal which pair
// was chosen. Passing false leaves out the mesh filter, which makes the stage fail.
Backplates Templates(bool withFilters = true) {
  Backplates b;
  auto make = [withFilters](const char* name) {
    return engine::MakePrefab(name, [withFilters](engine::GameObject& go) {
      if (withFilters) go.AddComponent<engine::MeshFilter>();
    });
  };
  b.BackplatePrefabHighA = make("HighA");
  b.BackplatePrefabHighB = make("HighB");
  b.BackplatePrefabMediumA = make("MediumA");
  b.BackplatePrefabMediumB = make("MediumB");
  b.BackplatePrefabLowA = make("LowA");
  b.BackplatePrefabLowB = make("LowB");
  return b;
}

class BackplateLoaderTest : public ComponentTest {
 protected:
  // Each call makes a new object, so the children of one case never mix with those of another.
  BackplateLoader* Loader() { return engine::GameObject::Create("Backplate")->AddComponent<BackplateLoader>(); }
  static std::vector<std::string> Children(const BackplateLoader& loader) {
    std::vector<std::string> names;
    for (const auto& c : loader.gameObject()->Children()) names.push_back(c->name());
    return names;
  }
};

// Both thresholds are inclusive: 100 against 100 is High, 99.9 is Medium, 65 against 65 is still
// Medium and 30 is Low. The last case moves the thresholds to 40 and 80, which shows that they are
// read from the templates.
TEST_F(BackplateLoaderTest, PairChosenByMapHeight) {
  struct Case {
    float height, medium, high;
    const char* pair;
  } cases[] = {{120, 65, 100, "High"}, {100, 65, 100, "High"}, {99.9f, 65, 100, "Medium"},
               {65, 65, 100, "Medium"}, {30, 65, 100, "Low"},   {50, 40, 80, "Medium"}};
  for (const Case& c : cases) {
    Backplates templates = Templates();
    templates.MediumTerrainHeight = c.medium;
    templates.HighTerrainHeight = c.high;
    HolemapInfo map;
    map.MapSize.y = c.height;
    BackplateLoader* loader = Loader();
    auto mesh = std::make_shared<engine::Mesh>("Backplate");
    loader->InstantiateBackplates(&map, templates, mesh);
    const std::string p = c.pair;
    // Copies carry the template's name plus "(Clone)", and A must come before B.
    EXPECT_EQ(Children(*loader), (std::vector<std::string>{p + "A(Clone)", p + "B(Clone)"})) << c.height;
    // Both copies share one mesh.
    for (const auto& child : loader->gameObject()->Children())
      EXPECT_EQ(child->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
  }
  BackplateLoader* noRecord = Loader();
  // Without a map record there is no height to compare, so the low pair is used; a null mesh does
  // not prevent the copies.
  noRecord->InstantiateBackplates(nullptr, Templates(), nullptr);
  EXPECT_EQ(Children(*noRecord), (std::vector<std::string>{"LowA(Clone)", "LowB(Clone)"}));
}

TEST_F(BackplateLoaderTest, StageResult) {
  std::unique_ptr<engine::ZipArchive> zip;
  auto records = SampleHole::Open(zip);
  ASSERT_TRUE(records.first.has_value());
  engine::LogCapture capture;
  BackplateLoader* loader = Loader();
  EXPECT_TRUE(loader->LoadBackplate(*zip, Templates(), &*records.first));
  EXPECT_EQ(Children(*loader).size(), 2u);
  // The mesh was read from the archive, since the test supplies none.
  EXPECT_NE(loader->gameObject()->Children()[0]->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);

  // A template without a mesh filter fails the stage, silently.
  EXPECT_FALSE(Loader()->LoadBackplate(*zip, Templates(false), &*records.first));
  EXPECT_TRUE(capture.Texts(engine::LogType::Error).empty());

  // No backplate entry: nothing is made, and the stage succeeds.
  auto empty = engine::ZipArchive::OpenBytes(fixtures::ZipFixture().AddFile("hole.json", "{}").Bytes());
  BackplateLoader* none = Loader();
  EXPECT_TRUE(none->LoadBackplate(*empty, Templates(), &*records.first));
  EXPECT_TRUE(Children(*none).empty());
}

}  // namespace
}  // namespace Talvik::Test
