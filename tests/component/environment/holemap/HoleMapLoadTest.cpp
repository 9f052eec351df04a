// The hole load sequence on the null device: events, stage order, extensions, failure at each
// stage, and serial and read-ahead loads giving the same hole and the same log.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "component/ComponentFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "src/environment/holemap/HoleMapUtil.h"
#include "src/environment/layout/DoglegLines.h"
#include "src/environment/layout/Pins.h"
#include "src/environment/layout/TeeBoxes.h"
#include "src/environment/terrain/TerrainMeshes.h"
#include "src/scenes/HoleScene.h"
#include "src/shared/render/RenderTexturePool.h"
#include "tests/fixtures/ZipFixture.h"

namespace Talvik::Test {
namespace {

using namespace Features::HoleMap;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Also the key under which keys.json holds the password of this archive.
constexpr const char* SampleUrl = "assets://TargetRange/Sample/Hole01.zip";
// The password source in SetUp answers with this for each URL but the sample's, so it must be the
// one WriteArchive encrypts with.
constexpr const char* TestPassword = "range-test-password";

// Every entry of the bundled target range, in its order, read once.
const Entries& SampleEntries() {
  // A static local keeps the entries for the whole run. The archive is opened by its path on disk,
  // so this works without a fixture having set up PackagedFiles.
  static const Entries entries = [] {
    std::ifstream file(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
    const auto keys = nlohmann::json::parse(file);
    auto zip = engine::ZipArchive::OpenFile(std::string(TALVIK_PACKAGED_DIR) + "/TargetRange/Sample/Hole01.zip");
    zip->SetPassword(keys.at(SampleUrl).get<std::string>());
    Entries out;
    for (const engine::ZipEntry& e : zip->Entries()) {
      if (!e.isFile) continue;
      auto bytes = zip->ReadEntry(e);
      out.emplace_back(e.name, std::string(bytes.begin(), bytes.end()));
    }
    return out;
  }();
  return entries;
}

// A step that records when it ran and completes at once or some frames later.
class StepExtension : public HoleMapExtension {
  TALVIK_TYPE("Talvik.Test.StepExtension")
 public:
  std::vector<std::string>* journal = nullptr;
  // 0 completes inside Execute. Otherwise Update counts down once a frame from the moment the
  // signal has arrived: with 2, the first Update leaves 1 and the second completes.
  int framesToComplete = 0;
  bool result = true;

  void Execute(HoleMap*, std::shared_ptr<TaskCompletionSource> signal) override {
    journal->push_back("execute " + gameObject()->name());
    // The signal has to be stored before Complete runs, because Complete sets its result through
    // the member.
    _signal = std::move(signal);
    if (framesToComplete == 0) Complete();
  }

 protected:
  void Update() override {
    // The checks come before the decrement, so the count stands still until Execute has run and
    // again once the signal is completed.
    if (_signal && !_signal->IsCompleted() && --framesToComplete == 0) Complete();
  }

 private:
  void Complete() {
    // The journal line goes first, so that whatever the completion sets off, such as "finished",
    // is recorded after it.
    journal->push_back("complete " + gameObject()->name());
    _signal->TrySetResult(result);
  }
  std::shared_ptr<TaskCompletionSource> _signal;
};

// Each test fills in extensions or parallel if it needs them, starts the scene, calls LoadHole and
// then compares the journal, where channel events and extension steps land in the order they
// happened. The scene builder registered in SetUp reads those two fields, so a change to them
// takes effect only at the next scene load.
class HoleMapLoadTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(TALVIK_PACKAGED_DIR);
    HoleMapUtil::SetPasswordSource([](const std::string& url) -> std::optional<std::string> {
      if (url == SampleUrl) {
        std::ifstream file(std::string(TALVIK_SOURCE_DIR) + "/data/demo/keys.json");
        return nlohmann::json::parse(file).at(SampleUrl).get<std::string>();
      }
      return std::string(TestPassword);
    });
    // One channel serves all the scenes a test builds, so the journal keeps listening after a
    // reload.
    channel = std::make_shared<HoleMapChannelSO>();
    tokens.push_back(channel->OnLoadHoleMapStarted.Add([this] { journal.push_back("started"); }));
    tokens.push_back(channel->OnLoadHoleMapFinished.Add([this] { journal.push_back("finished"); }));
    tokens.push_back(channel->OnLoadHoleMapFailed.Add([this] { journal.push_back("failed"); }));
    // This runs again at each load of the scene and replaces the handles in scene; pointers taken
    // from it before a reload must not be used afterwards.
    engine::SceneManager::RegisterScene(Scenes::HoleSceneName, [this](engine::Scene&) {
      scene = Scenes::BuildHoleScene(channel);
      for (const auto& [name, frames] : extensions) {
        auto* step = engine::GameObject::Create(name)->AddComponent<StepExtension>();
        step->journal = &journal;
        step->framesToComplete = frames;
        // The order of this list is the order in which the extensions are executed.
        scene.setup->_holeMapExtensions.emplace_back(step);
      }
      scene.loader->_parallelReading = parallel;
    });
  }

  void TearDown() override {
    // The source is static and would otherwise still answer in the tests that follow.
    HoleMapUtil::SetPasswordSource({});
    ComponentTest::TearDown();
  }

  // The assertion ends only this helper when it fails; the calling test goes on.
  void StartScene() { ASSERT_TRUE(engine::Runtime::Start(Scenes::HoleSceneName)); }

  // The sample entries with replacements (an empty text removes the entry), as an AES archive.
  std::string WriteArchive(const std::string& name, const std::map<std::string, std::string>& replace) {
    fixtures::ZipFixture zip;
    zip.Encrypt(fixtures::ZipEncryption::Aes256, TestPassword);
    for (const auto& [entry, content] : SampleEntries()) {
      // The loop follows the sample's own entries, so their order is kept, and a replacement for a
      // name the sample does not have is ignored.
      auto it = replace.find(entry);
      if (it == replace.end()) {
        zip.AddFile(entry, content);
      } else if (!it->second.empty()) {
        zip.AddFile(entry, it->second);
      }
    }
    const auto bytes = zip.Bytes();
    const auto path = packaged / name;
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before its path is returned.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  static std::string SampleEntry(const std::string& name) {
    for (const auto& [entry, content] : SampleEntries())
      if (entry == name) return content;
    return {};
  }

  // Gives null when the layer has no object, no mesh filter or no mesh.
  engine::Mesh* LayerMesh(TerrainMesh layer) const {
    engine::GameObject* go = scene.loader->GetTerrain()->GetTerrainMeshObject(layer);
    auto* filter = go ? go->GetComponent<engine::MeshFilter>() : nullptr;
    return filter ? filter->sharedMesh().get() : nullptr;
  }
  // A mesh without vertices counts as not loaded.
  bool LayerLoaded(TerrainMesh layer) const {
    engine::Mesh* mesh = LayerMesh(layer);
    return mesh && mesh->vertexCount() > 0;
  }

  // Every mesh in the scene by object, with a digest of its vertices and indices.
  static std::map<std::string, std::string> MeshDigests() {
    // The keys carry a running number, as in "Name#0", which keeps objects of the same name apart
    // and makes the search order part of the comparison. The hash takes vertices and indices in
    // sequence and without tolerance, and weights x, y and z by 1, 3 and 7 so that swapped
    // coordinates show.
    std::map<std::string, std::string> out;
    int n = 0;
    for (auto* filter : engine::FindObjectsOfType<engine::MeshFilter>(true)) {
      const auto& mesh = filter->sharedMesh();
      if (!mesh) continue;
      std::size_t h = std::hash<std::string>()(mesh->name());
      for (const auto& v : mesh->vertices())
        h = h * 1315423911u + std::hash<float>()(v.x) + 3 * std::hash<float>()(v.y) + 7 * std::hash<float>()(v.z);
      for (int i : mesh->triangles()) h = h * 31 + static_cast<std::size_t>(i);
      out[filter->gameObject()->name() + "#" + std::to_string(n++)] =
          mesh->name() + " " + std::to_string(mesh->vertexCount()) + " " + std::to_string(h);
    }
    return out;
  }

  std::shared_ptr<HoleMapChannelSO> channel;
  std::vector<engine::EventToken> tokens;
  std::vector<std::string> journal;
  // Name and framesToComplete of each step to add to the scene.
  std::vector<std::pair<std::string, int>> extensions;
  bool parallel = true;
  Scenes::HoleScene scene;
  engine::LogCapture capture;
};

// No frame is run here: without extensions to wait for, "finished" is raised before LoadHole
// returns.
TEST_F(HoleMapLoadTest, SampleRangeLoadsAndFinishesInsideTheCallWithoutExtensions) {
  StartScene();
  scene.holeMap->LoadHole(SampleUrl);
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "finished"}));
  // The message is evaluated only when the check fails, so the index is not used on an empty list.
  EXPECT_TRUE(capture.Texts(engine::LogType::Error).empty()) << capture.Texts(engine::LogType::Error)[0];
  for (TerrainMesh layer : {TerrainMesh::Rough, TerrainMesh::Fairway, TerrainMesh::Bunker, TerrainMesh::Lake})
    EXPECT_TRUE(LayerLoaded(layer)) << static_cast<int>(layer);
  EXPECT_EQ(scene.holeMap->DoglegLines()->Count(), 5);
  EXPECT_EQ(scene.holeMap->Pins()->Count(), 5);
  EXPECT_GT(scene.holeMap->TeeBoxes()->Count(), 0);
  EXPECT_EQ(scene.holeMap->BiomeArchetype()->name(), "Grassland");
  EXPECT_FALSE(scene.loader->HoldsArchive());
  // The biome look reached the scene: the sun is the renderer's and the profile is on the volume.
  EXPECT_EQ(engine::RenderSettings::sun.get(), scene.sun);
  ASSERT_TRUE(scene.holeMap->PostProcessVolume()->sharedProfile);
  EXPECT_EQ(scene.holeMap->PostProcessVolume()->sharedProfile->name, "GrasslandProfile");
  EXPECT_TRUE(capture.Contains("No AmbientLayersSO assigned to Grassland"));
}

TEST_F(HoleMapLoadTest, ExtensionsRunInTheirOrderAndFinishedWaitsForTheLastCompletion) {
  extensions = {{"Probes", 0}, {"Reflections", 2}, {"TeeMarkers", 0}};
  StartScene();
  scene.holeMap->LoadHole(SampleUrl);
  // Reflections is still pending when TeeMarkers executes: the steps start one after the other
  // without waiting for the one before.
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "execute Probes", "complete Probes", "execute Reflections",
                                               "execute TeeMarkers", "complete TeeMarkers"}));
  // One of Reflections' two frames has passed, so nothing new is in the journal.
  Frames(1);
  EXPECT_EQ(journal.back(), "complete TeeMarkers");
  Frames(2);
  EXPECT_EQ((std::vector<std::string>(journal.end() - 2, journal.end())),
            (std::vector<std::string>{"complete Reflections", "finished"}));
  Frames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "finished"), 1);
}

TEST_F(HoleMapLoadTest, RenderTexturesOfThePreviousHoleGoBackToThePoolFirst) {
  StartScene();
  auto held = Shared::RenderTexturePool::Get("ShadowTextureFar", 64, 0, false, engine::RenderTextureFormat::ARGB32);
  scene.holeMap->LoadHole(SampleUrl);
  // A count of 0 also means that the load itself leaves no texture taken from the pool.
  EXPECT_EQ(Shared::RenderTexturePool::ActiveCount(), 0u);
  Shared::RenderTexturePool::Reset();
}

struct FailureCase {
  const char* name;
  // Passed to WriteArchive: new content by entry name, where an empty text drops the entry.
  std::map<std::string, std::string> replace;
  const char* logged;  // part of an error line
  bool layoutBuilt;
  // Judged by the Rough layer alone, so it can be true although a later layer failed.
  bool terrainBuilt;
};
// gtest finds this by its name and argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class HoleMapLoadFailureTest : public HoleMapLoadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HoleMapLoadFailureTest, EndsFailedWithItsMessageKeepsWhatWasBuiltAndDropsTheArchive) {
  const FailureCase& c = GetParam();
  // Probes would complete at once, so its absence from the journal shows that no extension runs
  // after a failed stage.
  extensions = {{"Probes", 0}};
  StartScene();
  scene.holeMap->LoadHole(WriteArchive(std::string(c.name) + ".zip", c.replace));
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "failed"}));
  // A case with no text to look for expects the opposite: no error line at all.
  if (*c.logged) {
    EXPECT_TRUE(capture.ContainsSubstring(c.logged)) << ::testing::PrintToString(capture.Texts());
  } else {
    EXPECT_TRUE(capture.Texts(engine::LogType::Error).empty()) << "the stage logs nothing of its own";
  }
  EXPECT_EQ(scene.holeMap->DoglegLines()->Count() > 0, c.layoutBuilt);
  EXPECT_EQ(LayerLoaded(TerrainMesh::Rough), c.terrainBuilt);
  EXPECT_FALSE(scene.loader->HoldsArchive());
}

// Appends a copy of the first tee location, so that its key occurs twice. gtest calls this while
// it collects the parameters, before any fixture is set up.
std::string HoleJsonWithDuplicateTeeSet() {
  auto hole = nlohmann::json::parse(
      [] {
        for (const auto& [entry, content] : SampleEntries())
          if (entry == HoleMapUtil::HoleJson) return content;
        return std::string("{}");
      }());
  hole["TeeLocations"].push_back(hole["TeeLocations"][0]);
  return hole.dump();
}

// The two flags show how far each load came. A bad hole record leaves nothing, a missing Rough
// leaves the layout without terrain, and a damaged Fairway or Backplate leaves both layout and
// Rough. The duplicate tee set is readable JSON and fails only when layout and terrain are already
// there.
INSTANTIATE_TEST_SUITE_P(
    EachStage, HoleMapLoadFailureTest,
    ::testing::Values(
        FailureCase{"UnusableHoleRecord", {{"hole.json", "{\"GlobalId\": 1}"}}, "Failed to load hole data: ", false,
                    false},
        FailureCase{"MissingRequiredLayer", {{"Rough.drc", ""}}, "Failed to load terrain meshes: ", true, false},
        FailureCase{"DamagedLaterLayer", {{"Fairway.drc", "not draco"}}, "Failed to load terrain meshes: ", true, true},
        FailureCase{"DamagedBackplate", {{"Backplate.drc", "not draco"}}, "", true, true},
        FailureCase{"DuplicateTeeSet", {{"hole.json", HoleJsonWithDuplicateTeeSet()}},
                    "An item with the same key has already been added", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoleMapLoadTest, AMissingArchiveFailsAfterStartedWithoutRaisingOutOfTheCall) {
  StartScene();
  EXPECT_NO_THROW(scene.holeMap->LoadHole("assets://TargetRange/Sample/NoSuchHole.zip"));
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "failed"}));
  EXPECT_FALSE(capture.Texts(engine::LogType::Error).empty());
  EXPECT_FALSE(scene.loader->HoldsArchive());
}

TEST_F(HoleMapLoadTest, AWrongPasswordFailsAndKeepsNoArchive) {
  StartScene();
  // Replaces the source from SetUp; it is asked during the load, so changing it after the scene
  // has started is early enough.
  HoleMapUtil::SetPasswordSource([](const std::string&) { return std::optional<std::string>("wrong"); });
  scene.holeMap->LoadHole(SampleUrl);
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "failed"}));
  EXPECT_FALSE(scene.loader->HoldsArchive());
}

TEST_F(HoleMapLoadTest, ReloadingTheSceneAfterAFailedLoadGivesACleanSceneThatLoadsTheNextHole) {
  StartScene();
  // Damaging Fairway makes the load fail with Rough already built, so there is something for the
  // reload to clear away.
  scene.holeMap->LoadHole(WriteArchive("Damaged.zip", {{"Fairway.drc", "not draco"}}));
  ASSERT_EQ(journal.back(), "failed");
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(Scenes::HoleSceneName));
  EXPECT_FALSE(LayerLoaded(TerrainMesh::Rough));
  EXPECT_EQ(scene.holeMap->DoglegLines()->Count(), 0);
  journal.clear();
  capture.Clear();
  scene.holeMap->LoadHole(SampleUrl);
  EXPECT_EQ(journal, (std::vector<std::string>{"started", "finished"}));
  EXPECT_TRUE(LayerLoaded(TerrainMesh::Fairway));
  EXPECT_EQ(scene.holeMap->DoglegLines()->Count(), 5);
  // The HoleMap of the failed scene must be gone, not just joined by a new one.
  EXPECT_EQ(engine::FindObjectsOfType<HoleMap>().size(), 1u);
}

// One load in a fresh scene: the meshes built and every log line, in order.
struct LoadOutcome {
  std::map<std::string, std::string> meshes;
  std::vector<std::string> log;
  std::vector<std::string> journal;
};

class HoleMapReadAheadTest : public HoleMapLoadTest, public ::testing::WithParamInterface<const char*> {
 protected:
  LoadOutcome LoadOnce(const std::string& url, bool readAhead) {
    // Set before the scene is loaded, because the scene builder copies it into the new loader.
    parallel = readAhead;
    journal.clear();
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow(Scenes::HoleSceneName));
    // Cleared after the scene is built, so that only the lines of the load itself are compared.
    capture.Clear();
    scene.holeMap->LoadHole(url);
    return {MeshDigests(), capture.Texts(), journal};
  }
};

// In the damaged archives, whatever a read-ahead load has already read past the bad entry must
// show neither in the meshes nor in the log.
TEST_P(HoleMapReadAheadTest, SerialAndReadAheadLoadsBuildTheSameHoleAndLogTheSameLines) {
  StartScene();
  std::string url = SampleUrl;
  if (std::string(GetParam()) == "DamagedMiddleLayer") url = WriteArchive("Middle.zip", {{"Lake.drc", "not draco"}});
  if (std::string(GetParam()) == "MissingRequiredLayer") url = WriteArchive("NoRough.zip", {{"Rough.drc", ""}});
  const LoadOutcome serial = LoadOnce(url, false);
  const LoadOutcome ahead = LoadOnce(url, true);
  // Two empty maps would compare equal and prove nothing.
  EXPECT_FALSE(serial.meshes.empty());
  EXPECT_EQ(serial.meshes, ahead.meshes);
  EXPECT_EQ(serial.log, ahead.log);
  EXPECT_EQ(serial.journal, ahead.journal);
}

INSTANTIATE_TEST_SUITE_P(Archives, HoleMapReadAheadTest,
                         ::testing::Values("Sample", "DamagedMiddleLayer", "MissingRequiredLayer"));

TEST_F(HoleMapLoadTest, ForcedBiomeAndCourseMappingChooseTheLook) {
  StartScene();
  // Set on the loader of the running scene, before the load. The same archive gives Grassland when
  // nothing is forced.
  scene.loader->_biomeLoadMethod = HoleMapLoader::BiomeLoadMethod::Desert;
  scene.holeMap->LoadHole(SampleUrl);
  EXPECT_EQ(scene.holeMap->BiomeArchetype()->name(), "Desert");
}

}  // namespace
}  // namespace Talvik::Test
