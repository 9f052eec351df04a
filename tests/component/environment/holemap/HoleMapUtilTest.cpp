/*
 * Checks how a hole archive becomes two records, the map record from Holemap.json and the hole
 * record from hole.json, and how their JSON is parsed. The fixture serves archives from a
 * temporary folder and answers password requests itself, noting the url asked for. An archive test
 * writes a zip, unpacks it with an empty zip pointer, then inspects the records and that pointer,
 * which holds the archive after success and null after failure. The password source and packaged
 * folder are set through static calls, so set-up installs them and teardown removes them. The
 * record tests at the end need neither.
 */
#include "src/environment/holemap/HoleMapUtil.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/JsonException.h"
#include "engine/io/PackagedFiles.h"
#include "src/shared/util/InvalidResourceException.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/ZipFixture.h"

namespace {

using namespace Talvik::Features::HoleMap;
using fixtures::ZipEncryption;
using fixtures::ZipFixture;

const std::string HolemapJson =
    R"({"mapOffset": {"x": 512.0, "y": 0.0, "z": 512.0}, "mapSize": {"x": 1024.0, "y": 80.0, "z": 1024.0},)"
    R"( "reflectionProbePoint": {"x": 0.0, "y": 30.0, "z": 0.0}, "oceanVersion": 0})";
// Points here are absolute map coordinates, with Y running along the world z axis. The reader
// subtracts the map offset, so the first line point (500, 300) becomes (500 - 512, 300 - 512) =
// (-12, -212).
const std::string HoleJson =
    R"({"GlobalId": 101, "HoleNumber": 1, "Doglegs": [{"GlobalId": 101, "Line": [{"X": 500.0, "Y": 300.0},)"
    R"( {"X": 520.0, "Y": 700.0}]}], "TeeLocations": [{"Sets": [1, 2], "X": 498.0, "Y": 290.0}],)"
    R"( "DoglegOrder": "NoOrder", "Biome": "Grassland"})";
const std::string Password = "hole-pa55word";
// The height of 7 differs from x and z on purpose of detection: a hole's Y must be reduced by z.
// With Y = 500 the right result is 500 - 512 = -12, while using the height would give 493.
const engine::Vector3 Offset(512.0f, 7.0f, 512.0f);

std::vector<std::string> ErrorLines(const engine::LogCapture& cap) { return cap.Texts(engine::LogType::Error); }

class HoleMapUtilTest : public testing::Test {
 protected:
  // Shutting down first drops a packaged folder that an earlier test may have left, before this
  // fixture's own folder is installed.
  void SetUp() override {
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(_packaged.Path());
    // The lambda reads _password when it is called, not when it is installed, so a test can change
    // the member afterwards and the next unpack sees the new value.
    HoleMapUtil::SetPasswordSource([this](const std::string& url) -> std::optional<std::string> {
      _askedUrls.push_back(url);
      return _password;
    });
  }
  // The installed source holds a pointer to this fixture, so it has to be removed before the
  // fixture is destroyed; otherwise a later unpack would call into a dead object.
  void TearDown() override {
    HoleMapUtil::SetPasswordSource({});
    engine::PackagedFiles::Shutdown();
  }

  // A packaged archive at "assets://Holes/<name>" with the given entries.
  std::string Archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries,
                      ZipEncryption encryption = ZipEncryption::Pkware) {
    ZipFixture zip;
    zip.Encrypt(encryption, Password);
    for (const auto& [entry, content] : entries) zip.AddFile(entry, content);
    zip.WriteTo(_packaged / ("Holes/" + name));
    return "assets://Holes/" + name;
  }

  // Deleted together with the fixture, which happens after TearDown has shut down the packaged
  // files that read from it.
  fixtures::TempDir _packaged;
  // An empty value stands for a host that has no password for the url.
  std::optional<std::string> _password = Password;
  std::vector<std::string> _askedUrls;
};

// Runs the same archive through both encryptions, because the records must not depend on which one
// the zip uses.
TEST_F(HoleMapUtilTest, UnpacksBothRecordsIntoWorldSpaceWithEitherEncryption) {
  for (ZipEncryption encryption : {ZipEncryption::Pkware, ZipEncryption::Aes256}) {
    SCOPED_TRACE(static_cast<int>(encryption));
    // Both passes share one fixture, so the list is emptied to let the check below prove exactly
    // one request per unpack.
    _askedUrls.clear();
    const std::string url = Archive("Hole01.zip", {{"Holemap.json", HolemapJson}, {"hole.json", HoleJson}}, encryption);
    std::unique_ptr<engine::ZipArchive> zip;
    auto [holemap, hole] = HoleMapUtil::UnpackHoleZipFile(url, zip, false);

    EXPECT_EQ(_askedUrls, std::vector<std::string>{url});
    ASSERT_TRUE(holemap && hole);
    EXPECT_EQ(holemap->MapOffset, engine::Vector3(512, 0, 512));
    EXPECT_EQ(holemap->MapSize, engine::Vector3(1024, 80, 1024));
    EXPECT_EQ(holemap->ReflectionProbePoint, engine::Vector3(0, 30, 0));
    EXPECT_EQ(hole->GlobalId, 101);
    EXPECT_EQ(hole->HoleNumber, 1);
    EXPECT_EQ(hole->Biome, "Grassland");
    ASSERT_EQ(hole->Doglegs.size(), 1u);
    const DoglegInfo& dogleg = hole->Doglegs[0];
    EXPECT_EQ(dogleg.GlobalId, 101);
    ASSERT_EQ(dogleg.Line.size(), 2u);
    // Line is rewritten in place by the offset: 500 - 512 = -12 and 300 - 512 = -212 for the first
    // point, 520 - 512 = 8 and 700 - 512 = 188 for the second.
    EXPECT_FLOAT_EQ(dogleg.Line[0].X, -12.0f);
    EXPECT_FLOAT_EQ(dogleg.Line[0].Y, -212.0f);
    EXPECT_FLOAT_EQ(dogleg.Line[1].X, 8.0f);
    EXPECT_FLOAT_EQ(dogleg.Line[1].Y, 188.0f);
    // DoglegPoints repeats the shifted Line as vectors, one for each entry and in the same order.
    ASSERT_EQ(dogleg.DoglegPoints.size(), 2u);
    EXPECT_EQ(dogleg.DoglegPoints[1], engine::Vector2(8.0f, 188.0f));
    ASSERT_EQ(hole->TeeLocations.size(), 1u);
    EXPECT_EQ(hole->TeeLocations[0].Sets, (std::vector<std::int32_t>{1, 2}));
    // Tees take the same shift as the dogleg line: 498 - 512 = -14 and 290 - 512 = -222.
    // TeeboxPoint must agree with the shifted X and Y.
    EXPECT_FLOAT_EQ(hole->TeeLocations[0].X, -14.0f);
    EXPECT_FLOAT_EQ(hole->TeeLocations[0].Y, -222.0f);
    EXPECT_EQ(hole->TeeLocations[0].TeeboxPoint, engine::Vector2(-14.0f, -222.0f));

    // The caller keeps the open archive, with its password, for the meshes.
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->HasPassword());
  }
}

// Passing true as the last argument clears the password once the records are read, yet the archive
// stays open for the caller. The entries sit in a Hole01 folder here, so the lookup must also find
// them below the archive's root.
TEST_F(HoleMapUtilTest, ReleaseZipKeepsTheArchiveButDropsItsPassword) {
  const std::string url = Archive("Hole01.zip", {{"Hole01/Holemap.json", HolemapJson}, {"Hole01/hole.json", HoleJson}});
  std::unique_ptr<engine::ZipArchive> zip;
  auto [holemap, hole] = HoleMapUtil::UnpackHoleZipFile(url, zip, true);
  EXPECT_TRUE(holemap && hole);
  ASSERT_TRUE(zip);
  EXPECT_FALSE(zip->HasPassword());
}

TEST_F(HoleMapUtilTest, PlainPathsOpenToo) {
  fixtures::TempDir plain;
  const auto path = plain / "Hole02.zip";
  ZipFixture().Encrypt(ZipEncryption::Aes128, Password).AddFile("Holemap.json", HolemapJson).AddFile("hole.json", HoleJson).WriteTo(path);
  std::unique_ptr<engine::ZipArchive> zip;
  auto [holemap, hole] = HoleMapUtil::UnpackHoleZipFile(path.string(), zip, false);
  EXPECT_TRUE(holemap && hole);
  EXPECT_EQ(_askedUrls, std::vector<std::string>{path.string()});
}

// There are two kinds of failure. Archive, password and JSON syntax or type errors reach the
// caller as exceptions and log no error, while content the records reject comes back as two empty
// records with one logged error. Both kinds must leave the zip pointer null.
TEST_F(HoleMapUtilTest, FailuresCloseTheArchiveAndNeverLogThePassword) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    std::optional<std::string> password;
    // Takes the unpack as a callable so that each case can wrap it in its own throw or no-throw
    // check.
    std::function<void(const std::function<void()>&)> expect;  // runs the unpack
    bool loggedHoleDataError;
  };
  // Only the type of the argument counts. The exception objects in the table are there to name a
  // class, and their empty messages are not compared.
  auto raises = [](auto type) {
    return [](const std::function<void()>& unpack) { EXPECT_THROW(unpack(), decltype(type)); };
  };
  // Checks only that nothing is thrown; the empty records are verified in the loop, for every case
  // alike.
  auto returnsNone = [](const std::function<void()>& unpack) { EXPECT_NO_THROW(unpack()); };
  // In the last two cases the text is valid JSON, but FromJsonString refuses it with
  // std::invalid_argument, as the record tests below show. The unpack turns that into the logged
  // error instead of letting it through.
  const std::vector<Case> cases = {
      {"hole.json missing", {{"Holemap.json", HolemapJson}}, Password,
       raises(Talvik::Shared::InvalidResourceException("")), false},
      {"Holemap.json missing", {{"hole.json", HoleJson}}, Password,
       raises(Talvik::Shared::InvalidResourceException("")), false},
      {"wrong password", {{"Holemap.json", HolemapJson}, {"hole.json", HoleJson}}, std::string("not-it"),
       raises(engine::ZipException("", engine::ZipError::BadData)), false},
      {"no password", {{"Holemap.json", HolemapJson}, {"hole.json", HoleJson}}, std::nullopt,
       raises(engine::ZipException("", engine::ZipError::BadData)), false},
      {"hole.json not JSON", {{"Holemap.json", HolemapJson}, {"hole.json", "{\"GlobalId\": "}}, Password,
       raises(engine::JsonException("")), false},
      {"wrong value kind", {{"Holemap.json", HolemapJson}, {"hole.json", R"({"GlobalId": "x"})"}}, Password,
       raises(engine::JsonException("")), false},
      {"hole.json is null", {{"Holemap.json", HolemapJson}, {"hole.json", "null"}}, Password, returnsNone, true},
      {"Holemap.json vector in capitals", {{"Holemap.json", R"({"mapOffset": {"X": 1, "Y": 2, "Z": 3}})"}, {"hole.json", HoleJson}},
       Password, returnsNone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    _password = c.password;
    const std::string url = Archive("Broken.zip", c.entries);
    // Starts after the archive is written, so the counts below cover the unpack and not the
    // preparation.
    engine::LogCapture cap;
    std::unique_ptr<engine::ZipArchive> zip;
    // Declared outside the lambda because a throwing unpack never reaches the assignment. The pair
    // then stays empty, and the same check fits both kinds of failure.
    HoleMapUtil::Records records;
    c.expect([&] { records = HoleMapUtil::UnpackHoleZipFile(url, zip, false); });
    EXPECT_FALSE(records.first || records.second);
    EXPECT_EQ(zip, nullptr);
    const auto errors = ErrorLines(cap);
    EXPECT_EQ(errors.size(), c.loggedHoleDataError ? 1u : 0u);
    // rfind with position 0 can match only at the start of the line, so a result of 0 means the
    // line has this prefix.
    for (const auto& line : errors) EXPECT_EQ(line.rfind("Failed to load hole data: ", 0), 0u) << line;
    for (const auto& line : cap.Texts()) EXPECT_EQ(line.find(Password), std::string::npos) << line;
  }
}

TEST_F(HoleMapUtilTest, AMissingArchiveFailsBeforeThePasswordIsAsked) {
  std::unique_ptr<engine::ZipArchive> zip;
  try {
    HoleMapUtil::UnpackHoleZipFile("assets://Holes/Missing.zip", zip, false);
    FAIL() << "no exception";
  } catch (const Talvik::Shared::InvalidResourceException& e) {
    EXPECT_STREQ(e.what(), "File does not exist:Holes/Missing.zip");
  }
  EXPECT_TRUE(_askedUrls.empty());
  EXPECT_EQ(zip, nullptr);
}

// The archive exists and is already open when the source throws. The exception must reach the
// caller unchanged, and the half-prepared archive must not be left in the zip pointer.
TEST_F(HoleMapUtilTest, AFailingPasswordSourceClosesTheArchive) {
  const std::string url = Archive("Hole01.zip", {{"Holemap.json", HolemapJson}, {"hole.json", HoleJson}});
  HoleMapUtil::SetPasswordSource([](const std::string&) -> std::optional<std::string> {
    throw std::runtime_error("host has no DecryptionUnityPlugin");
  });
  std::unique_ptr<engine::ZipArchive> zip;
  EXPECT_THROW(HoleMapUtil::UnpackHoleZipFile(url, zip, false), std::runtime_error);
  EXPECT_EQ(zip, nullptr);
}

// Member names match in any case and unknown members are skipped, but the x, y and z inside a
// vector must be lower case. Absent members keep their defaults, here a zero offset and ocean
// version 0.
TEST(HolemapInfoRecord, ReadsVectorsExactlyAndOceanVersionByDefault) {
  const HolemapInfo info = HolemapInfo::FromJsonString(R"({"MAPSIZE": {"x": 1, "y": 2.5, "z": 3}, "extra": true})");
  EXPECT_EQ(info.MapSize, engine::Vector3(1, 2.5f, 3));
  EXPECT_EQ(info.MapOffset, engine::Vector3::zero());
  EXPECT_EQ(info.OceanVersion, 0);
  EXPECT_EQ(HolemapInfo::FromJsonString(R"({"oceanVersion": 2025})").OceanVersion, 2025);

  engine::LogCapture cap;
  try {
    HolemapInfo::FromJsonString(R"({"mapOffset": {"x": 1, "Y": 2, "z": 3}})");
    FAIL() << "no argument error";
  } catch (const std::invalid_argument& e) {
    // The message has to name the component that was not found: the capital Y does not count as y.
    EXPECT_NE(std::string(e.what()).find("'y'"), std::string::npos) << e.what();
  }
  // A number where an object is expected is a wrong kind of value, which is reported as a JSON
  // error rather than an argument error.
  EXPECT_THROW(HolemapInfo::FromJsonString(R"({"mapOffset": 5})"), engine::JsonException);
}

// Absent text has its own message, while the JSON literal null and blank text share the parse
// failure. Both record types must word these alike.
TEST(HoleRecords, ArgumentErrorsOfFromJsonString) {
  const std::vector<std::pair<std::optional<std::string_view>, std::string>> cases = {
      {std::nullopt, "JSON string must not be null"}, {"null", "Failed to parse JSON string"},
      {"  ", "Failed to parse JSON string"}};
  for (const auto& [json, message] : cases) {
    try {
      HolemapInfo::FromJsonString(json);
      ADD_FAILURE() << "HolemapInfo accepted " << json.value_or("(none)");
    } catch (const std::invalid_argument& e) {
      // Since message is a std::string, this compares the characters and not the pointers.
      EXPECT_EQ(e.what(), message);
    }
    try {
      HoleInfo::FromJsonString(json, Offset);
      ADD_FAILURE() << "HoleInfo accepted " << json.value_or("(none)");
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

// A usable DoglegOrder wins, and DoglegOrderType is consulted when it is absent or unusable. Names
// must match in case, so "leftright" alone gives NoOrder, but together with DoglegOrderType 2 it
// gives LongShort. Digits inside a string count as a number, so "2" is LongShort as well.
TEST(HoleRecords, DoglegOrderParsesExactNamesOrNumbers) {
  struct Case {
    const char* members;
    DoglegOrderType expected;
  };
  for (const Case& c : {Case{R"("DoglegOrder": "LeftRight")", DoglegOrderType::LeftRight},
                        Case{R"("DoglegOrder": "leftright")", DoglegOrderType::NoOrder},
                        Case{R"("DoglegOrder": "leftright", "DoglegOrderType": 2)", DoglegOrderType::LongShort},
                        Case{R"("DoglegOrder": "2")", DoglegOrderType::LongShort},
                        Case{R"("DoglegOrderType": "LeftRight")", DoglegOrderType::LeftRight},
                        Case{R"("DoglegOrder": "LongShort", "DoglegOrderType": 1)", DoglegOrderType::LongShort}}) {
    // The two empty lists are required, since a record lacking either is refused before its order
    // could be checked.
    const std::string json = std::string(R"({"Doglegs": [], "TeeLocations": [], )") + c.members + "}";
    EXPECT_EQ(HoleInfo::FromJsonString(json, Offset).DoglegOrderType, c.expected) << json;
  }
}

TEST(HoleRecords, KeysMatchIgnoringCase) {
  const HoleInfo info = HoleInfo::FromJsonString(
      R"({"globalid": 7, "HOLENUMBER": 3, "doglegs": [{"globalId": 9000000000, "line": [{"x": 600, "y": 512}]}],)"
      R"( "teelocations": [{"sets": [4], "x": 512, "y": 500}], "biome": "Desert", "providerid": 5, "hastargets": true,)"
      R"( "reflat": 47.5, "reflon": 8.25, "coursegenversion": 3})",
      Offset);
  EXPECT_EQ(info.GlobalId, 7);
  EXPECT_EQ(info.HoleNumber, 3);
  ASSERT_EQ(info.Doglegs.size(), 1u);
  // Nine billion does not fit in 32 bits, so this fails if the dogleg id is ever narrowed.
  EXPECT_EQ(info.Doglegs[0].GlobalId, 9000000000);
  // 600 - 512 = 88 and 512 - 512 = 0; the tee below gives 512 - 512 = 0 and 500 - 512 = -12.
  EXPECT_EQ(info.Doglegs[0].DoglegPoints, (std::vector<engine::Vector2>{{88.0f, 0.0f}}));
  ASSERT_EQ(info.TeeLocations.size(), 1u);
  EXPECT_EQ(info.TeeLocations[0].TeeboxPoint, engine::Vector2(0.0f, -12.0f));
  EXPECT_EQ(info.Biome, "Desert");
  EXPECT_EQ(info.ProviderId, 5);
  EXPECT_TRUE(info.HasTargets);
  EXPECT_FLOAT_EQ(info.RefLat, 47.5f);
  EXPECT_FLOAT_EQ(info.RefLon, 8.25f);
  EXPECT_EQ(info.CourseGenVersion, 3);
}

// Both lists must be present and not null, and each dogleg needs a Line with at least one point;
// the last case shows that a good first dogleg does not excuse a bad second one. Empty lists are
// accepted, so code that needs a dogleg has to check for one itself.
TEST(HoleRecords, RecordsTheLayoutCannotUseAreRefused) {
  for (const char* json : {R"({"TeeLocations": []})", R"({"Doglegs": []})", R"({"Doglegs": null, "TeeLocations": []})",
                           R"({"Doglegs": [{"GlobalId": 1, "Line": []}], "TeeLocations": []})",
                           R"({"Doglegs": [{"GlobalId": 1, "Line": [{"X": 1, "Y": 1}]}, {"GlobalId": 2}], "TeeLocations": []})"}) {
    EXPECT_THROW(HoleInfo::FromJsonString(json, Offset), std::invalid_argument) << json;
  }
  EXPECT_NO_THROW(HoleInfo::FromJsonString(R"({"Doglegs": [], "TeeLocations": []})", Offset));
}

TEST(HoleRecords, LineEqualityIsApproximateAndShapeEqualityExactOnPoints) {
  Line a{100.0f, 200.0f};
  // Near 100 a float moves in steps of about 0.0000076, so this value is stored one step above 100
  // and still counts as equal.
  Line nearly{100.00001f, 200.0f};
  Line off{100.1f, 200.0f};
  EXPECT_TRUE(a.Equals(&nearly));
  EXPECT_FALSE(a.Equals(&off));
  EXPECT_FALSE(a.Equals(nullptr));

  DoglegInfo first;
  first.GlobalId = 1;
  first.Line = {{1.0f, 2.0f}, {3.0f, 4.0f}};
  // Fills DoglegPoints from Line. The zero offset leaves the numbers unchanged, and the copies
  // made below inherit the filled points.
  first.Initialize(engine::Vector3::zero());
  DoglegInfo second = first;
  second.GlobalId = 2;  // not compared
  EXPECT_TRUE(first.ShapeEquals(&second));
  EXPECT_FALSE(first.ShapeEquals(nullptr));

  DoglegInfo shorter = first;
  // Only Line shrinks here while DoglegPoints keeps two entries; the next case does the reverse,
  // so each list's length is tested alone.
  shorter.Line.pop_back();
  EXPECT_FALSE(first.ShapeEquals(&shorter));
  DoglegInfo fewerPoints = first;
  fewerPoints.DoglegPoints.pop_back();
  EXPECT_FALSE(first.ShapeEquals(&fewerPoints));
  DoglegInfo nudged = first;
  nudged.DoglegPoints[1].x = 3.000001f;  // Line still approximately equal; the points compare exactly
  EXPECT_FALSE(first.ShapeEquals(&nudged));
}

}  // namespace
