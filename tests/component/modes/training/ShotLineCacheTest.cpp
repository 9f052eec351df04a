/*
 * Exercises the shot line cache, the simulation cache and the resimulator together on one game
 * object, over a data folder placed under the fixture's packaged directory. The line tests plant
 * or list files in ShotLineCache directly and compare them with what GetShotLine returns, because
 * memory and disk are allowed to differ: a line whose file cannot be written is still held. Log
 * captures begin after the setup steps, so what they count comes from the calls under test. The
 * last two tests turn to simulation, following a launch record through the resimulator into a
 * shot's Simulation and the cache entry for its key.
 */
#include "src/modes/training/TrainingModeShotLineCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "component/ballflight/sim/SimFixture.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "src/ballflight/sim/ShotSimChannelSO.h"
#include "src/modes/training/ShotResimulator.h"
#include "src/modes/training/ShotSimulationCache.h"
#include "src/shared/records/FullLaunchDataDTO.h"

namespace Talvik::Test {
namespace {

using GameModes::Training::ShotResimulator;
using GameModes::Training::ShotSimulationCache;
using GameModes::Training::TrainingModeShot;
using GameModes::Training::TrainingModeShotLine;
using GameModes::Training::TrainingModeShotLineCache;
namespace fs = std::filesystem;

// The presentation's object with the three cache components, over a scratch data folder.
class ShotLineCacheTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    root = packaged / "data";
    fs::create_directories(root);
    // The root is set before the components are added, so a path they resolve while waking already
    // points into the scratch folder.
    engine::DataFolder::SetRoot(root);
    auto* go = engine::GameObject::Create("Presentation");
    simulations = go->AddComponent<ShotSimulationCache>();
    lines = go->AddComponent<TrainingModeShotLineCache>();
    resimulator = go->AddComponent<ShotResimulator>();
  }
  void TearDown() override {
    // The data root is static state; without this reset it would still name this test's folder
    // when the next test starts.
    engine::DataFolder::SetRoot({});
    SimTest::TearDown();
  }

  fs::path Folder() const { return root / "ShotLineCache"; }
  // Writes around the cache, so a test can plant files the cache would not produce itself. The
  // folder is made first because ofstream does not create directories, and binary mode keeps
  // newlines as given.
  void WriteFile(const std::string& name, const std::string& text) const {
    fs::create_directories(Folder());
    std::ofstream(Folder() / name, std::ios::binary) << text;
  }
  std::string ReadFile(const std::string& name) const {
    // A missing file reads as an empty string: the stream fails to open and nothing is copied.
    // Binary mode lets the text be compared byte for byte.
    std::ifstream in(Folder() / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Sorted because directory_iterator promises no order, which lets tests compare with a literal
  // list. A missing folder and an empty one both give an empty list.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (!fs::exists(Folder())) return names;
    for (const auto& e : fs::directory_iterator(Folder())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The second point has a fraction and a negative value, so the written file shows how both are
  // formatted.
  static std::shared_ptr<TrainingModeShotLine> Line() {
    return std::make_shared<TrainingModeShotLine>(std::vector<Vector3>{{0, 0, 0}, {2, 1.5f, -3}},
                                                  engine::Color(1, 0, 0, 1));
  }

  fs::path root;
  ShotSimulationCache* simulations = nullptr;
  TrainingModeShotLineCache* lines = nullptr;
  ShotResimulator* resimulator = nullptr;
};

TEST_F(ShotLineCacheTest, AddedLineIsWrittenInTheFileFormatAndLoadsBack) {
  lines->AddShotLine("k", Line());
  // The whole text is pinned: two-space indents, whole floats keeping their ".0", no newline at
  // the end, and the colour as red, green, blue, alpha, so (1, 0, 0, 1) becomes FF0000FF.
  EXPECT_EQ(ReadFile("k.json"),
            "{\n  \"Points\": [\n    {\n      \"x\": 0.0,\n      \"y\": 0.0,\n      \"z\": 0.0\n    },\n    {\n"
            "      \"x\": 2.0,\n      \"y\": 1.5,\n      \"z\": -3.0\n    }\n  ],\n  \"ColorHex\": \"FF0000FF\"\n}");
  // A second cache has never seen the line in memory, so whatever it returns came from the file.
  TrainingModeShotLineCache* fresh = engine::GameObject::Create("Other")->AddComponent<TrainingModeShotLineCache>();
  fresh->LoadCachedShotLines();
  auto loaded = fresh->GetShotLine("k");
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Points.size(), 2u);
  EXPECT_EQ(loaded->Points[1], Vector3(2, 1.5f, -3));
  EXPECT_EQ(loaded->ColorHex(), "FF0000FF");
}

TEST_F(ShotLineCacheTest, LoadingTakesJsonFilesSkipsNullsAndWarnsPerBadFile) {
  // Lower-case property names are accepted, the extra "$type" is ignored, and a six-digit colour
  // gains full alpha: 00FF00 comes back as 00FF00FF.
  WriteFile("a.json", R"({"points":[{"x":1,"y":2,"z":3}],"colorhex":"00FF00","$type":"X"})");
  // An unreadable colour does not fail the file. The line loads with no points and the colour
  // 00000000.
  WriteFile("b.json", R"({"ColorHex":"nope"})");
  // A JSON null and an empty file give no line and no warning, unlike the two broken files below.
  WriteFile("n.json", "null");
  WriteFile("e.json", "");
  WriteFile("bad.json", "{oops");
  // The capital Y makes this file fail: the names at the top level match in either case, those of
  // a point's coordinates do not.
  WriteFile("p.json", R"({"Points":[{"x":1,"Y":2,"z":3}]})");
  WriteFile("notes.txt", "hello");
  engine::LogCapture log;
  lines->LoadCachedShotLines();
  ASSERT_NE(lines->GetShotLine("a"), nullptr);
  EXPECT_EQ(lines->GetShotLine("a")->ColorHex(), "00FF00FF");
  ASSERT_NE(lines->GetShotLine("b"), nullptr);
  EXPECT_TRUE(lines->GetShotLine("b")->Points.empty());
  EXPECT_EQ(lines->GetShotLine("b")->ColorHex(), "00000000");
  for (const char* skipped : {"n", "e", "bad", "p", "notes"}) EXPECT_EQ(lines->GetShotLine(skipped), nullptr) << skipped;
  const auto warnings = log.Texts(engine::LogType::Warning);
  // Two warnings for five skipped names: n, e and notes.txt pass silently, and one bad file does
  // not keep the others from loading.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warnings[0].rfind("Failed to load shot line for id bad: ", 0), 0u);
  EXPECT_EQ(warnings[1].rfind("Failed to load shot line for id p: ", 0), 0u);

  // Clearing empties the folder completely, including files that never became lines, such as
  // bad.json and notes.txt.
  lines->ClearShotLineCache();
  EXPECT_TRUE(Files().empty());
  EXPECT_EQ(lines->GetShotLine("a"), nullptr);
}

TEST_F(ShotLineCacheTest, MissingFolderLoadsNothingAndSaysWhere) {
  lines->AddShotLine("k", Line());
  // Adding the line created the folder; removing it now leaves a cache with a line in memory and
  // nowhere to load from.
  fs::remove_all(Folder());
  engine::LogCapture log;
  lines->LoadCachedShotLines();
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Shot line cache folder does not exist at " +
                                                   (root / "ShotLineCache").string() + ". No shot lines to load."}));
  EXPECT_NE(lines->GetShotLine("k"), nullptr);  // memory left as it was
}

TEST_F(ShotLineCacheTest, KeysThatCannotNameAFileStayInMemory) {
  // With ".json" this makes 305 bytes, over the 255 that common file systems allow for one name.
  const std::string longKey(300, 'x');
  // Separators of both kinds, parent steps, control characters, an overlong name, the two dot
  // names and the empty key. Each must work as a memory key and leave nothing on disk.
  const std::vector<std::string> keys = {"a/b",   "..\\up", "../../escape", "tab\there", "del\x7f",
                                         longKey, "..",     ".",            ""};
  for (const auto& key : keys) lines->AddShotLine(key, Line());
  for (const auto& key : keys) EXPECT_NE(lines->GetShotLine(key), nullptr) << key;
  lines->AddShotLine(std::string(250, 'y'), Line());  // 255 bytes with ".json": still a name
  EXPECT_EQ(Files(), (std::vector<std::string>{std::string(250, 'y') + ".json"}));
  // From ShotLineCache, "../../escape" would land beside the data root, so both the root and its
  // parent are checked.
  EXPECT_FALSE(fs::exists(root / "escape.json"));
  EXPECT_FALSE(fs::exists(root.parent_path() / "escape.json"));
  // Deleting must drop the line from memory even though this key never had a file.
  lines->DeleteShotLine("a/b");
  EXPECT_EQ(lines->GetShotLine("a/b"), nullptr);
}

TEST_F(ShotLineCacheTest, MemoryOnlyCacheTouchesNoFile) {
  lines->SetShouldUseDiskCache(false);
  // A loadable file, so a null result for "a" shows that the folder was not read, and its survival
  // below shows that clearing did not reach the disk.
  WriteFile("a.json", R"({"Points":[]})");
  lines->LoadCachedShotLines();
  EXPECT_EQ(lines->GetShotLine("a"), nullptr);
  lines->AddShotLine("k", Line());
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.json"}));
  lines->ClearShotLineCache();
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.json"}));
}

TEST_F(ShotLineCacheTest, FailedWriteIsLoggedAndTheLineKept) {
  // Writing the file is a way to get the cache folder made; the file then gives way to a directory
  // of the same name, which cannot be opened for writing.
  WriteFile("k.json", "");
  fs::remove(Folder() / "k.json");
  fs::create_directories(Folder() / "k.json");  // a folder where the file would go
  engine::LogCapture log;
  lines->AddShotLine("k", Line());
  EXPECT_NE(lines->GetShotLine("k"), nullptr);
  ASSERT_EQ(log.Texts(engine::LogType::Warning).size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogType::Warning)[0].rfind("Failed to save shot line for id k: ", 0), 0u);
}

TEST_F(ShotLineCacheTest, ClearingStopsAtTheFirstFileItCannotDelete) {
  // Listed in this order; the middle name is one the data folder refuses to touch.
  for (const char* name : {"!.json", "..\\x.json", "a.json"}) WriteFile(name, "{}");
  engine::LogCapture log;
  lines->ClearDiskCache();
  // Clearing is not all or nothing: !.json, listed before the failure, is gone, while a.json after
  // it was not reached.
  EXPECT_EQ(Files(), (std::vector<std::string>{"..\\x.json", "a.json"}));
  const auto errors = log.Texts(engine::LogType::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Failed to delete files in cache folder " + Folder().string() + ": ", 0), 0u);
}

TEST_F(ShotLineCacheTest, RemovingFromAMissingFolderIsAnError) {
  engine::LogCapture log;
  // The setup makes the data root but not ShotLineCache, so there is no folder to delete from.
  lines->RemoveFromDisk("k");
  ASSERT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
  EXPECT_EQ(log.Texts(engine::LogType::Error)[0].rfind("Failed to delete file " + (Folder() / "k.json").string() + ": ", 0),
            0u);
}

// The key is spliced into the JSON as it is, so it must not contain characters that need escaping,
// such as quotes or backslashes.
std::shared_ptr<Shared::FullLaunchDataDTO> DriveRecord(const std::string& key) {
  return Shared::FullLaunchDataDTO::CreateFromJSON(R"({"clientShotKey":")" + key +
                                                   R"(","ballDataDTO":{"ballSpeed":60,"launchAngle":14,"totalSpin":5000},)"
                                                   R"("unityShotDataDTO":{"targetLineAngle":0}})");
}

TEST_F(ShotLineCacheTest, ResimulationRunsOncePerKeyAndKeepsExistingFlights) {
  FlatGround("Fairway");
  int runs = 0;
  // Counts completed simulations, which tells a cache hit from a second run. The callback captures
  // a local by reference, so it must be removed before the test returns.
  const auto token = simulator->_shotSimChannel->OnSimCompleted.Add([&](const std::shared_ptr<SimulationResult>&) { ++runs; });
  TrainingModeShot first(DriveRecord("k"), Vector3(0, 0, 0));
  resimulator->ResimulateShotIfNeeded(first);
  ASSERT_NE(first.Simulation, nullptr);
  EXPECT_GT(first.Simulation->Snapshots.size(), 10u);
  EXPECT_GT(first.Simulation->Snapshots.back().Position.z, 50.0f);
  EXPECT_EQ(runs, 1);
  TrainingModeShot again(DriveRecord("k"), Vector3());
  resimulator->ResimulateShotIfNeeded(again);
  // Compares pointers: the second shot with this key shares the cached result instead of getting
  // an equal copy.
  EXPECT_EQ(again.Simulation, first.Simulation);
  EXPECT_EQ(runs, 1);
  TrainingModeShot held(DriveRecord("j"), Vector3());
  auto own = std::make_shared<SimulationResult>();
  held.Simulation = own;
  // The cache now offers a different flight under "j" than the one the shot already carries; the
  // shot's own must win.
  simulations->SetSimulation("j", first.Simulation);
  resimulator->ResimulateShotIfNeeded(held);
  EXPECT_EQ(held.Simulation, own);
  simulator->_shotSimChannel->OnSimCompleted.Remove(token);
}

TEST_F(ShotLineCacheTest, FailedSimulationCachesAnEmptyResult) {
  auto record = std::make_shared<Shared::FullLaunchDataDTO>();  // no ball data: no conditions
  record->clientShotKey = "k";
  TrainingModeShot shot(record, Vector3());
  resimulator->ResimulateShotIfNeeded(shot);
  EXPECT_EQ(shot.Simulation, nullptr);
  // Two levels of absence: an entry exists for the key, yet the result in it is null. That keeps
  // "tried and failed" apart from "not tried yet".
  auto cached = simulations->GetSimulation("k");
  ASSERT_TRUE(cached);
  EXPECT_EQ(*cached, nullptr);
  // A shot without a simulation still gives a line object, just one with no points, so callers
  // need no null check here.
  EXPECT_TRUE(TrainingModeShotLine::Create(shot)->Points.empty());
}

}  // namespace
}  // namespace Talvik::Test
