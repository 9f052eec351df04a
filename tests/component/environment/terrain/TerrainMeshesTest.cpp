/*
 * Checks how archive entries become meshes, materials and colliders on the terrain layers. One
 * test loads the bundled sample; the others pack small archives in memory, load them into newly
 * built layers and read the result back through the layer objects and the greens. The log capture
 * in the fixture runs alongside, because a load is judged by its messages as well as by its return
 * value.
 */
#include "src/environment/terrain/TerrainMeshes.h"

#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/environment/terrain/SampleHole.h"
#include "engine/render/MeshFilter.h"
#include "src/scenes/TerrainLayers.h"
#include "tests/fixtures/DracoFixture.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Test {
namespace {

using Features::HoleMap::TerrainMaterials;
using Features::HoleMap::TerrainMesh;
using Features::HoleMap::TerrainMeshes;

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Gives null when the layer object, its filter or the mesh is missing, so a null result does not
// tell which of them was absent.
std::shared_ptr<engine::Mesh> MeshOf(const TerrainMeshes& t, TerrainMesh layer) {
  engine::GameObject* go = t.GetTerrainMeshObject(layer);
  auto* filter = go ? go->GetComponent<engine::MeshFilter>() : nullptr;
  return filter ? filter->sharedMesh() : nullptr;
}

// Each slot gets a material instance of its own, so comparing pointers shows exactly which slot a
// renderer was given.
TerrainMaterials Materials() {
  TerrainMaterials m;
  for (auto* slot : {&m.Rough, &m.Teebox, &m.Fairway, &m.Green, &m.Bunker, &m.CartPath, &m.Rough2, &m.Lake, &m.Ocean})
    *slot = std::make_shared<engine::Material>(engine::Shader::Find("Terrain"));
  return m;
}

class TerrainMeshesTest : public ComponentTest {
 protected:
  // A small archive: every required entry, then the given extras.
  static std::unique_ptr<engine::ZipArchive> Archive(std::vector<std::pair<std::string, std::string>> extra,
                                                     bool withTeebox = true) {
    const std::string grid = Text(fixtures::EncodeDracoMesh(fixtures::GridTerrain(2, 1.0f)));
    fixtures::ZipFixture zip;
    zip.AddFile("PhysicsMesh.drc", grid).AddFile("Rough.drc", grid);
    // Leaving this entry out is how a test gets an archive that lacks a required mesh.
    if (withTeebox) zip.AddFile("Teebox.drc", grid);
    // The content "grid" is shorthand for a valid encoded mesh. Other text is stored unchanged,
    // which lets a test add an entry that cannot be decoded.
    for (auto& [name, content] : extra) zip.AddFile(name, content == "grid" ? grid : content);
    return engine::ZipArchive::OpenBytes(zip.Bytes());
  }
  // Lives as long as the fixture, so messages from earlier steps of a test stay in it until Clear
  // is called.
  engine::LogCapture capture;
};

TEST_F(TerrainMeshesTest, SampleTargetRangeFillsItsLayersAndGreens) {
  std::unique_ptr<engine::ZipArchive> zip;
  ASSERT_TRUE(SampleHole::Open(zip).second.has_value());
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  TerrainMaterials materials = Materials();
  ASSERT_TRUE(terrain->LoadTerrain(*zip, materials));

  auto* greens = terrain->GetGreens();
  ASSERT_EQ(greens->Count(), 5);
  EXPECT_EQ(greens->Item(0)->name(), "Green_1");
  EXPECT_EQ(greens->Item(4)->name(), "Green_5");
  // Indices start at 0 while the names start at 1, so 5 is one past the last green. Item and
  // GetMeshRenderer both give null there, and the log names the index.
  EXPECT_EQ(greens->Item(5), nullptr);
  EXPECT_EQ(terrain->GetTerrainMeshObject(TerrainMesh::Green), greens->gameObject());
  // The Green layer has one renderer for each green, where a plain layer such as Fairway has one
  // in all.
  EXPECT_EQ(terrain->GetTerrainMeshRenderers(TerrainMesh::Green).size(), 5u);
  EXPECT_EQ(terrain->GetTerrainMeshRenderers(TerrainMesh::Fairway).size(), 1u);
  EXPECT_EQ(greens->GetMeshRenderer(2)->sharedMaterial(), materials.Green);
  EXPECT_EQ(greens->GetMeshRenderer(5), nullptr);
  EXPECT_TRUE(capture.Contains("Invalid Green index: 5"));

  for (TerrainMesh present : {TerrainMesh::Rough, TerrainMesh::Teebox, TerrainMesh::Fairway, TerrainMesh::Lake,
                              TerrainMesh::UnderWater, TerrainMesh::AdjGreen, TerrainMesh::Rough2,
                              TerrainMesh::Bunker, TerrainMesh::Cartpath, TerrainMesh::Island,
                              TerrainMesh::IslandExtruded})
    EXPECT_NE(MeshOf(*terrain, present), nullptr) << engine::EnumName(present);
  // Layers the sample does not fill stay without a mesh, and that is not an error: the error log
  // must still be empty at the end.
  for (TerrainMesh absent : {TerrainMesh::Ocean, TerrainMesh::Bridge, TerrainMesh::DryLeaves, TerrainMesh::TreeArea})
    EXPECT_EQ(MeshOf(*terrain, absent), nullptr) << engine::EnumName(absent);
  EXPECT_EQ(terrain->GetTerrainMeshObject(TerrainMesh::Rough)->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
            materials.Rough);
  EXPECT_FALSE(terrain->PlayAreaMeshLoaded());
  EXPECT_TRUE(capture.Texts(engine::LogType::Error).empty());
}

// Numbered greens win over a plain Green.drc, which is used only when there is no Green_1.
// Numbering stops at the first gap, so Green_1 with Green_3 gives one green. An archive with no
// greens at all still loads.
TEST_F(TerrainMeshesTest, NumberedGreens) {
  struct Case {
    std::vector<std::string> entries;
    std::vector<std::string> greens;
  } cases[] = {
      {{"Green_1.drc", "Green_2.drc", "Green.drc"}, {"Green_1", "Green_2"}},
      {{"Green.drc"}, {"Green"}},
      {{"Green_1.drc", "Green_3.drc"}, {"Green_1"}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::string, std::string>> extra;
    for (const auto& e : c.entries) extra.emplace_back(e, "grid");
    auto zip = Archive(extra);
    // New layers for each case, so greens from the case before are not counted.
    TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
    ASSERT_TRUE(terrain->LoadTerrain(*zip, Materials()));
    std::vector<std::string> names;
    for (int i = 0; i < terrain->GetGreens()->Count(); ++i) names.push_back(terrain->GetGreens()->Item(i)->name());
    EXPECT_EQ(names, c.greens);
  }
}

TEST_F(TerrainMeshesTest, RequiredAndOptionalRows) {
  auto noTeebox = Archive({{"Green_1.drc", "grid"}}, false);
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  // The archive holds a good Green_1, so the missing teebox alone must fail the load.
  EXPECT_FALSE(terrain->LoadTerrain(*noTeebox, Materials()));
  ASSERT_EQ(capture.Texts(engine::LogType::Error).size(), 1u);
  // rfind from position 0 can match only at the start, which makes this a prefix test; the text
  // after the prefix is left open.
  EXPECT_EQ(capture.Texts(engine::LogType::Error)[0].rfind("Failed to load terrain meshes: Talvik.Shared.InvalidResourceException: ", 0), 0u);
  EXPECT_EQ(terrain->GetGreens()->Count(), 0);  // later rows are not loaded

  // An optional layer the archive lacks keeps its earlier mesh, without a message.
  capture.Clear();
  TerrainMeshes* reused = Scenes::BuildTerrainLayers();
  auto earlier = std::make_shared<engine::Mesh>("earlier");
  // Stands in for a mesh left by a previous load. Its pointer is compared after the load to see
  // that it was neither replaced nor cleared.
  reused->GetTerrainMeshObject(TerrainMesh::Fairway)->GetComponent<engine::MeshFilter>()->SetSharedMesh(earlier);
  // The temporary archive lives until the end of this statement, so it outlasts the load.
  EXPECT_TRUE(reused->LoadTerrain(*Archive({}), Materials()));
  EXPECT_EQ(MeshOf(*reused, TerrainMesh::Fairway), earlier);
  EXPECT_TRUE(capture.Lines().empty());

  // A present optional entry that does not decode fails the stage.
  EXPECT_FALSE(Scenes::BuildTerrainLayers()->LoadTerrain(*Archive({{"Bunker.drc", "DRACO but not really"}}), Materials()));
}

TEST_F(TerrainMeshesTest, SharedMaterialsOfDryLeavesAndTheOceanOverlay) {
  auto zip = Archive({{"DryLeaves.drc", "grid"}, {"OceanBeachOverlay.drc", "grid"}});
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  // Kept in a variable because the checks below compare pointers with these same instances.
  TerrainMaterials materials = Materials();
  ASSERT_TRUE(terrain->LoadTerrain(*zip, materials));
  // Dry leaves have no slot of their own in the materials and borrow the one of Rough.
  EXPECT_EQ(terrain->GetTerrainMeshObject(TerrainMesh::DryLeaves)->GetComponent<engine::MeshRenderer>()->sharedMaterial(),
            materials.Rough);
  // The overlay is reached through its own member and shares the Ocean slot.
  EXPECT_EQ(terrain->_oceanBeachOverlay->GetComponent<engine::MeshRenderer>()->sharedMaterial(), materials.Ocean);
}

}  // namespace
}  // namespace Talvik::Test

#include "engine/physics/MeshCollider.h"

namespace Talvik::Test {
namespace {

TEST_F(TerrainMeshesTest, IslandAndTreeAreaStandInTheirWalls) {
  // Only the two source entries are packed; no entry is added under the name of a wall.
  auto zip = Archive({{"IslandExt.drc", "grid"}, {"TreeArea.drc", "grid"}});
  TerrainMeshes* terrain = Scenes::BuildTerrainLayers();
  ASSERT_TRUE(terrain->LoadTerrain(*zip, Materials()));
  struct Case {
    TerrainMesh wall;
    // Expected lowest and highest y of each wall: 200 units tall for the island and 120 for the
    // tree area.
    float bottom, top;
  } cases[] = {{TerrainMesh::IslandExtruded, -50.0f, 150.0f}, {TerrainMesh::TreeAreaExtruded, -20.0f, 100.0f}};
  for (const Case& c : cases) {
    auto* collider = terrain->GetTerrainMeshObject(c.wall)->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider->sharedMesh(), nullptr);
    const engine::Bounds& b = collider->sharedMesh()->bounds();
    EXPECT_NEAR(b.min().y, c.bottom, 0.1f);
    EXPECT_NEAR(b.max().y, c.top, 0.1f);
    // The name shows that the collider holds the extruded mesh and not the flat one it came from.
    EXPECT_EQ(collider->sharedMesh()->name().find("_extruded") != std::string::npos, true);
  }
  // The island itself is the in-bounds area the golf queries cast onto.
  EXPECT_NE(terrain->GetTerrainMeshObject(TerrainMesh::Island)->GetComponent<engine::MeshCollider>()->sharedMesh(),
            nullptr);
}

}  // namespace
}  // namespace Talvik::Test
