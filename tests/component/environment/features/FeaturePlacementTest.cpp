/*
 * Checks how packed feature records turn into scene objects, instanced plants and log messages,
 * with templates built in code instead of loaded assets. The loader tests pack records into
 * point-cloud entries of an in-memory archive, hand it to a component, then read back child
 * counts, property blocks, instancer buffers and the captured log. The fixture's SetUp registers
 * the templates under the names that the configs use, so it has to run before a component loads
 * anything. One test skips the archive and feeds an instancer directly to watch its bounds move.
 */
#include <gtest/gtest.h>

#include "component/ComponentFixture.h"
#include "component/environment/features/FeatureFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/GraphicsBuffer.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/environment/features/BlobShadow.h"
#include "src/environment/features/FeatureMeshes.h"
#include "src/environment/features/Features.h"
#include "src/environment/features/TreeBillboard.h"

namespace Talvik::Test {
namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Features::HoleMap;

// A small template: a mesh, a material, a blob shadow child, a scale of its own.
engine::PrefabRef Template(const std::string& name, Vector3 ownScale = {1, 1, 1}, bool billboard = false) {
  // Mesh, material and flags are captured by value in the builder below, so it does not depend on
  // these locals still being alive when it runs.
  auto mesh = FeatureMeshes::Rock(1.0f, 1.0f, 3, engine::Color::white(), 1);
  auto material = std::make_shared<engine::Material>("Talvik/TreeFoliage");
  return engine::MakePrefab(name, [=](GameObject& root) {
    // The template's own scale sits on the root, where a record's scale must multiply it rather
    // than replace it.
    root.transform()->SetLocalScale(ownScale);
    root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    // The tree test finds this child by the name "Blob" and reads the shadow value from its
    // renderer, so the name and the renderer have to stay.
    GameObject* blob = GameObject::Create("Blob", root.transform());
    blob->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    blob->AddComponent<BlobShadow>();
    if (billboard) {
      auto* b = root.AddComponent<TreeBillboard>();
      b->_billboard = GameObject::Create("Board", root.transform());
      b->_tree = GameObject::Create("Model", root.transform());
    }
  });
}

// Registers the templates and builds components wired by hand. "T/Missing" is named in the configs
// but not registered here, which is how the tests reach the path where a template fails to load.
class FeaturePlacementTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    // Only this template has a scale other than one and a billboard, so a scale of 3 or a
    // billboard count in the tree test can come from nowhere else.
    engine::Resources::Register("T/Oak1", Template("Oak1", {2, 2, 2}, true));
    engine::Resources::Register("T/Oak2", Template("Oak2"));
    engine::Resources::Register("T/Bush", Template("Bush"));
    engine::Resources::Register("T/Gorse", Template("Gorse"));
    engine::Resources::Register("T/Rock", Template("Rock"));
    parent = GameObject::Create("Parent")->transform();
  }

  // Builds an archive with a single entry. The gradients flag picks three or six points per record
  // and must match the layout that the loader expects for that entry name.
  std::unique_ptr<engine::ZipArchive> Archive(const std::string& entry, const std::vector<fixtures::PackedFeature>& f,
                                              bool gradients = false) {
    return fixtures::FeatureArchive({{entry, fixtures::CloudEntry(fixtures::PackFeatures(f, gradients))}});
  }

  Trees* MakeTrees() {
    auto* trees = GameObject::Create("Trees")->AddComponent<Trees>();
    // Tree 7: tier 3 names a template that does not exist, tier 4 none.
    trees->_treesSO = std::make_shared<TreesSO>(std::vector<Tree>{{7, "T/Oak1", "T/Oak2", "T/Missing", ""}});
    trees->_treesParent = parent;
    return trees;
  }

  // Id 1 is marked for instancing, id 2 is not, and id 3 names a template that is not registered.
  // The argument is the switch for the whole component: id 1 is instanced only when both its own
  // mark and this switch are on.
  Foliage* MakeFoliage(bool instancing) {
    auto* foliage = GameObject::Create("Foliage")->AddComponent<Foliage>();
    foliage->_foliageSO = std::make_shared<FoliageSO>(
        std::vector<FoliageConfig>{{1, true, "T/Bush"}, {2, false, "T/Gorse"}, {3, false, "T/Missing"}});
    foliage->_foliageParent = parent;
    foliage->_enableInstancing = instancing;
    foliage->_instantiatedObjectsParent = GameObject::Create("Objects");
    foliage->_instancedObjectsRepresentative = GameObject::Create("Representative");
    return foliage;
  }

  engine::Transform* parent = nullptr;
  engine::LogCapture capture;
};

TEST_F(FeaturePlacementTest, TreesChooseTheirTierStandLowerAndScaleOnTheTemplate) {
  Trees* trees = MakeTrees();
  // A code below 16 is the tier alone. Above that the tier sits in the upper four bits: 2 << 4 | 5
  // is 37, tier 2 with shadow 5, and 5 << 4 is 80, tier 5 with shadow 0.
  auto zip = Archive("Tree.drc", {{7, 1, {10, 5, 20}, {}, 1.5f},    // tier 1, with a billboard
                                  {7, 2 << 4 | 5, {0, 0, 0}, {}, 1},  // tier 2, shadow 5/15
                                  {7, 3, {1, 0, 1}, {}, 1},           // tier 3 missing: tier 1
                                  {7, 0, {2, 0, 2}, {}, 1},           // tier 0: nothing
                                  {7, 5 << 4, {3, 0, 3}, {}, 1},      // tier 5: nothing
                                  {8, 1, {4, 0, 4}, {}, 1}});         // unmapped: skipped quietly
  ASSERT_TRUE(trees->LoadTrees(*zip));
  // Of six records the first three leave an object. The children keep record order, which the
  // indices below rely on.
  ASSERT_EQ(parent->childCount(), 3);
  engine::Transform* first = parent->GetChild(0);
  // The tree is sunk by 0.05, from 5 to 4.95.
  EXPECT_NEAR(first->position().y, 4.95f, 1e-4f);
  EXPECT_NEAR(first->position().x, 10.0f, 1e-4f);
  EXPECT_NEAR(first->localScale().x, 3.0f, 1e-5f);  // 1.5 times the template's own 2
  EXPECT_EQ(parent->GetChild(1)->gameObject()->name(), "Oak2(Clone)");
  EXPECT_EQ(parent->GetChild(2)->gameObject()->name(), "Oak1(Clone)");
  // Two Oak1 clones stand, the first record and the tier 3 fallback, and each brings one
  // billboard.
  EXPECT_EQ(trees->Billboards().size(), 2u);

  float contribution = -1;
  engine::MaterialPropertyBlock block;
  // The shadow strength is set per renderer through a property block, so trees sharing one
  // material can still differ.
  parent->GetChild(1)->Find("Blob")->gameObject()->GetComponent<engine::MeshRenderer>()->GetPropertyBlock(block);
  EXPECT_TRUE(block.HasProperty(engine::Shader::PropertyToID(BlobShadow::ContributionProperty)));
  contribution = block.GetFloat(engine::Shader::PropertyToID(BlobShadow::ContributionProperty));
  EXPECT_NEAR(contribution, 5.0f / 15, 1e-6f);

  EXPECT_TRUE(capture.Contains("Missing prefab for treeId 7, tier 3"));
  EXPECT_TRUE(capture.Contains("Invalid tier: 0"));
  EXPECT_TRUE(capture.Contains("Invalid tier: 5"));
  EXPECT_TRUE(capture.Contains("Missing prefab mapping for tree id 7. Check mapping SO."));
  // An id without a config leaves no trace in the log, unlike a configured id whose tier yields no
  // template.
  EXPECT_FALSE(capture.ContainsSubstring("id 8"));
}

TEST_F(FeaturePlacementTest, FoliageCapsEachKindAtFiveThousandRequests) {
  Foliage* foliage = MakeFoliage(true);
  std::vector<fixtures::PackedFeature> plants;
  // Lays the plants out 50 to a row. The integer division runs before the cast, so the last one, i
  // = 5002, stands at x 2, z 100.
  for (int i = 0; i < 5003; ++i) plants.push_back({1, 1, {static_cast<float>(i % 50), 0, static_cast<float>(i / 50)}, {}, 1});
  for (int i = 0; i < 3; ++i) plants.push_back({2, 1, {0, 0, static_cast<float>(-i)}, {}, 1});
  plants.push_back({3, 1, {}, {}, 1});  // mapped, but its template does not load
  auto zip = Archive("Foliage.drc", plants);
  ASSERT_TRUE(foliage->LoadFoliage(*zip));
  EXPECT_EQ(foliage->instanceCount(), 5003);  // every request counts, placed or not
  // Three gorse and the one plant whose template fails to load. Only the gorse become children,
  // hence 3 further down.
  EXPECT_EQ(foliage->objectCount(), 4);
  ASSERT_EQ(foliage->Instancers().count(1), 1u);
  EXPECT_EQ(foliage->Instancers().at(1)->instances().size(), 5000u);
  // Each instanced plant also gets an object for the shadow bake, so the cap holds for these as
  // well.
  EXPECT_EQ(foliage->ShadowObjectsParent()->transform()->childCount(), 5000);
  EXPECT_EQ(foliage->InstantiatedObjectsParent()->transform()->childCount(), 3);
  EXPECT_TRUE(capture.Contains("Missing prefab mapping for foliage id 3. Check mapping SO."));

  const auto& instancer = *foliage->Instancers().at(1);
  ASSERT_TRUE(instancer.argsBuffer());
  // The five values of an indexed indirect draw: the first is the index count, the second the
  // instance count.
  std::uint32_t args[5] = {};
  instancer.argsBuffer()->GetData(std::span<std::uint32_t>(args));
  EXPECT_EQ(args[1], 5000u);
  EXPECT_EQ(args[0], static_cast<std::uint32_t>(instancer.mesh()->GetSubMesh(0).indexCount));
  EXPECT_EQ(instancer.instancesBuffer()->count(), 5000);
  // Two 4x4 float matrices of 64 bytes each, the instance's matrix and its inverse.
  EXPECT_EQ(instancer.instancesBuffer()->stride(), 128);
}

// With the switch off, the two plants of id 1 still go into the instance count, yet they stand
// beside the one of id 2 as ordinary objects: 2 + 1 = 3 children.
TEST_F(FeaturePlacementTest, WithoutInstancingInstancedIdsStillCountButBecomeObjects) {
  Foliage* foliage = MakeFoliage(false);
  auto zip = Archive("Foliage.drc", {{1, 1, {}, {}, 1}, {1, 1, {1, 0, 0}, {}, 1}, {2, 1, {}, {}, 1}});
  ASSERT_TRUE(foliage->LoadFoliage(*zip));
  EXPECT_EQ(foliage->instanceCount(), 2);
  EXPECT_EQ(foliage->objectCount(), 1);
  EXPECT_TRUE(foliage->Instancers().empty());
  EXPECT_EQ(foliage->InstantiatedObjectsParent()->transform()->childCount(), 3);
}

TEST_F(FeaturePlacementTest, BoundsRestartWhileTheirCentreIsZero) {
  Instancer instancer(engine::Resources::Load("T/Bush"), false, false);
  const Vector3 size = instancer.mesh()->bounds().size();
  instancer.AddInstance({0, 0, 0}, {1, 1, 1}, engine::Quaternion::identity());
  EXPECT_EQ(instancer.bounds().center, Vector3::zero());
  // The centre is still zero after an instance at the origin, so this one starts the bounds afresh
  // instead of growing them.
  instancer.AddInstance({10, 0, 0}, {3, 3, 3}, engine::Quaternion::identity());
  EXPECT_EQ(instancer.bounds().center, (Vector3{10, 0, 0}));  // reset, scale not taken in
  EXPECT_NEAR(instancer.bounds().size().x, size.x, 1e-5f);
  // Now the centre is not zero and the bounds grow: they span from 10 to 20 plus half a mesh at
  // either end, which gives centre 15 and size 10 + size.x.
  instancer.AddInstance({20, 0, 0}, {1, 1, 1}, engine::Quaternion::identity());
  EXPECT_NEAR(instancer.bounds().center.x, 15.0f, 1e-5f);
  EXPECT_NEAR(instancer.bounds().size().x, 10.0f + size.x, 1e-4f);

  // Matrices are relative to the bounds centre, which the draw hands to the shader.
  instancer.InitializeBuffers();
  // The buffers are filled after the last AddInstance, when the centre has settled at 15. The
  // first instance, at x 0, is therefore stored at -15 and its inverse at 15.
  Instancer::InstanceData first{};
  instancer.instancesBuffer()->GetData(std::span<Instancer::InstanceData>(&first, 1));
  EXPECT_NEAR(first.Matrix.m03, 0.0f - 15.0f, 1e-4f);
  EXPECT_NEAR(first.MatrixInverse.m03, 15.0f, 1e-4f);
}

TEST_F(FeaturePlacementTest, OnlyExpandedRocksCarryTheirGradients) {
  auto* rocks = GameObject::Create("Rocks")->AddComponent<Rocks>();
  rocks->_rocksSO = std::make_shared<RocksSO>(std::vector<RocksConfig>{{1, "T/Rock"}, {2, "T/Missing"}});
  rocks->_rocksParent = parent;
  // The plain entry holds three-point records and the expanded one six-point records. The plain
  // rock becomes child 0 and the expanded one child 1; rock id 2 has no template and leaves no
  // child.
  auto zip = fixtures::FeatureArchive(
      {{"Rock.drc", fixtures::CloudEntry(fixtures::PackFeatures({{1, 1, {}, {}, 1}, {2, 1, {}, {}, 1}}, false))},
       {"ExpandedRock.drc",
        fixtures::CloudEntry(fixtures::PackFeatures({{1, 1, {5, 0, 5}, {}, 1, {0.4f, 0.3f, 0.2f}, {0.1f, 0.2f, 0.3f}, {0, 1, 0}}}, true))}});
  ASSERT_TRUE(rocks->LoadRocks(*zip));
  ASSERT_EQ(parent->childCount(), 2);
  const int gradient = engine::Shader::PropertyToID("_GradientR");
  for (int i = 0; i < 2; ++i) {
    engine::MaterialPropertyBlock block;
    for (auto* r : parent->GetChild(i)->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      r->GetPropertyBlock(block);
      // The check covers the renderers of the blob child too, so the gradient has to reach the
      // whole clone, not just its root.
      EXPECT_EQ(block.HasProperty(gradient), i == 1) << i;
    }
  }
  EXPECT_TRUE(capture.Contains("Missing prefab mapping for rock id 2. Check mapping SO."));
}

TEST_F(FeaturePlacementTest, AllFourKindsRunAndAFailureFailsTheStage) {
  auto* features = GameObject::Create("Features")->AddComponent<Features::HoleMap::Features>();
  features->_trees = MakeTrees();
  features->_foliage = MakeFoliage(true);
  auto* generic = GameObject::Create("Generic")->AddComponent<GenericFeatures>();
  generic->_genericFeaturesSO = std::make_shared<GenericFeaturesSO>(std::vector<GenericFeaturesConfig>{{1, "T/Rock"}});
  generic->_genericFeaturesParent = parent;
  features->_genericFeatures = generic;
  // An archive without any feature entry counts as success and places nothing.
  EXPECT_TRUE(features->LoadFeatures(*fixtures::FeatureArchive({{"hole.json", "{}"}})));
  EXPECT_EQ(parent->childCount(), 0);

  // Dropping one point leaves two, which is no whole three-point record, so reading the trees
  // fails.
  auto broken = fixtures::PackFeatures({{1, 1, {}, {}, 1}}, false);
  broken.pop_back();
  auto zip = fixtures::FeatureArchive({{"Tree.drc", fixtures::CloudEntry(broken)},
                                       {"GenericFeatures.drc", fixtures::CloudEntry(fixtures::PackFeatures({{1, 1, {}, {}, 1}}, false))}});
  // One failed kind makes the whole result false but does not stop the kinds that follow.
  EXPECT_FALSE(features->LoadFeatures(*zip));
  EXPECT_TRUE(capture.ContainsSubstring("Failed to load trees: "));
  EXPECT_EQ(parent->childCount(), 1);  // the generic feature was still placed
}

}  // namespace
}  // namespace Talvik::Test
