// Placing the sample target range's features (decode, placement, instance buffers), beside
// the terrain stage of the same load as the baseline.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "bench/SampleHole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/io/PackagedFiles.h"
#include "engine/io/ZipArchive.h"
#include "src/environment/features/DracoFoliageLoader.h"
#include "src/environment/features/FeatureTemplates.h"
#include "src/environment/features/Features.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/scenes/TerrainLayers.h"

namespace {

using namespace Talvik::Features::HoleMap;

// The static local runs its lambda once, on the first call, so whichever benchmark runs first
// unpacks the sample hole and registers the feature templates. Later calls return the same
// archive.
std::unique_ptr<engine::ZipArchive>& Archive() {
  static std::unique_ptr<engine::ZipArchive> zip = [] {
    auto z = bench::UnpackSampleHole();
    FeatureTemplates::RegisterAll();
    return z;
  }();
  return zip;
}

// Decodes the five point cloud entries without placing anything, so its time can be set against
// the whole stage in BM_FeaturesStage.
void BM_DecodeFeatureClouds(benchmark::State& state) {
  auto& zip = Archive();
  DracoFoliageLoader loader;
  std::size_t records = 0;
  for (auto _ : state) {
    // Reset on each pass so that the counter shows the records of one decode, whatever number of
    // iterations the library picks.
    records = 0;
    for (const char* entry : {"Tree.drc", "Foliage.drc", "Rock.drc", "GenericFeatures.drc"})
      records += loader.LoadFeatureParams(*zip, entry, false).size();
    records += loader.LoadFeatureParams(*zip, "ExpandedRock.drc", true).size();
    benchmark::DoNotOptimize(records);
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_DecodeFeatureClouds)->Unit(benchmark::kMillisecond);

// The whole features stage: decode, templates copied into the scene, instance buffers built.
void BM_FeaturesStage(benchmark::State& state) {
  // Fetched before the loop, so unpacking the archive stays out of the timing.
  auto& zip = Archive();
  for (auto _ : state) {
    // A fresh hierarchy is built on each iteration. Creating the objects and loading the four
    // template sets are inside the timed part along with LoadFeatures.
    engine::GameObject* root = engine::GameObject::Create("Features");
    auto* features = root->AddComponent<Features>();
    auto* trees = engine::GameObject::Create("Trees", root->transform())->AddComponent<Trees>();
    trees->_treesSO = TreesSO::Load();
    // Each component's parent field is its own transform, which lies below root.
    trees->_treesParent = trees->transform();
    auto* foliage = engine::GameObject::Create("Foliage", root->transform())->AddComponent<Foliage>();
    foliage->_foliageSO = FoliageSO::Load();
    foliage->_foliageParent = foliage->transform();
    auto* rocks = engine::GameObject::Create("Rocks", root->transform())->AddComponent<Rocks>();
    rocks->_rocksSO = RocksSO::Load();
    rocks->_rocksParent = rocks->transform();
    auto* generic = engine::GameObject::Create("Generic", root->transform())->AddComponent<GenericFeatures>();
    generic->_genericFeaturesSO = GenericFeaturesSO::Load();
    generic->_genericFeaturesParent = generic->transform();
    features->_trees = trees;
    features->_foliage = foliage;
    features->_rocks = rocks;
    features->_genericFeatures = generic;
    // A failed load ends the process, so no time is reported for a stage that did only part of its
    // work.
    if (!features->LoadFeatures(*zip)) std::abort();
    state.PauseTiming();
    // This has to come before root is destroyed: foliage sits on a child of root, and the pointer
    // cannot be used afterwards. The teardown runs with the timer paused, so only the building
    // counts.
    if (foliage->ShadowObjectsParent()) engine::Object::DestroyImmediate(foliage->ShadowObjectsParent());
    engine::Object::DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FeaturesStage)->Unit(benchmark::kMillisecond);

// Instance buffers for the cap of one foliage id.
void BM_InstanceBuffers(benchmark::State& state) {
  // Called for its side effect alone: the templates must be registered before the Bush template is
  // loaded by path. The returned archive is not used.
  Archive();
  Instancer instancer(engine::Resources::Load("Features/Foliage/Bush"), false, false);
  // Lays the instances out on a grid 70 wide by the remainder and integer quotient of i: 4999
  // lands at x = 29, z = 71. No two share a position, and each is turned one degree further than
  // the last.
  for (int i = 0; i < 5000; ++i)
    instancer.AddInstance({static_cast<float>(i % 70), 0, static_cast<float>(i / 70)}, {1, 1, 1},
                          engine::Quaternion::Euler(0, static_cast<float>(i), 0));
  // The instances are added once, outside the timing, so every iteration builds buffers from the
  // same 5000.
  for (auto _ : state) instancer.InitializeBuffers();
  // The 5000 here must match the bound of the filling loop, or the items per second will be wrong.
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_InstanceBuffers)->Unit(benchmark::kMillisecond);

// Baseline: the terrain stage of the same load.
void BM_TerrainStage(benchmark::State& state) {
  auto& zip = Archive();
  for (auto _ : state) {
    // Building the layers is timed with the load, as creating the feature components is in
    // BM_FeaturesStage. Only the destruction is left out.
    auto* terrain = Talvik::Scenes::BuildTerrainLayers();
    if (!terrain->LoadTerrain(*zip, {})) std::abort();
    state.PauseTiming();
    engine::Object::DestroyImmediate(terrain->gameObject());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TerrainStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
