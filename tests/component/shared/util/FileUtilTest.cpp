#include "src/shared/util/FileUtil.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"
#include "src/shared/util/InvalidResourceException.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/ZipFixture.h"

namespace {

using Talvik::Shared::FileUtil;
using Talvik::Shared::InvalidResourceException;

// Catches only InvalidResourceException, so another exception type escapes and fails the test. The
// fallback text makes a call that raised nothing show up as a plain mismatch.
std::string Message(const std::function<void()>& call) {
  try {
    call();
  } catch (const InvalidResourceException& e) {
    return e.what();
  }
  return "(nothing raised)";
}

std::string Slurp(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

class FileUtilTest : public testing::Test {
 protected:
  void SetUp() override {
    // Shut down first, so the reader starts afresh on this test's directory whatever state it was
    // in.
    engine::PackagedFiles::Shutdown();
    engine::PackagedFiles::Initialise(_packaged.Path());
  }
  void TearDown() override { engine::PackagedFiles::Shutdown(); }

  fixtures::TempDir _packaged;
  fixtures::TempDir _plain;
};

// First in the file: the flag is process-wide and never cleared.
TEST_F(FileUtilTest, PlainPathsNeverInitialiseThePackagedFileReader) {
  // Compared with its earlier value and not with false, since the flag may already be set if tests
  // run in another order or are repeated.
  const bool before = FileUtil::IsPackagedFileReaderInitialised();
  const auto file = _plain.Write("Hole01.zip", "bytes");
  EXPECT_EQ(Slurp(*FileUtil::GetFileStream(file.string())), "bytes");
  EXPECT_EQ(Message([&] { FileUtil::GetFileStream((_plain / "missing.zip").string()); }),
            "File does not exist:" + (_plain / "missing.zip").string());
  EXPECT_EQ(FileUtil::IsPackagedFileReaderInitialised(), before);
}

TEST_F(FileUtilTest, OpensPackagedAddressesInsideThePackagedFiles) {
  _packaged.Write("TargetRange/17/Hole01_280000.zip", "archive bytes");
  EXPECT_EQ(Slurp(*FileUtil::GetFileStream("assets://TargetRange/17/Hole01_280000.zip")), "archive bytes");
  EXPECT_TRUE(FileUtil::IsPackagedFileReaderInitialised());
}

TEST_F(FileUtilTest, MissingFilesNameThePathTheyLookedFor) {
  _packaged.Write("Folder/file.zip", "x");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"assets://TargetRange/17/Hole01_280000.zip", "File does not exist:TargetRange/17/Hole01_280000.zip"},
      // Only the lower-case prefix is a packaged address.
      {"ASSETS://Folder/file.zip", "File does not exist:ASSETS://Folder/file.zip"},
      {"assets://Folder", "File does not exist:Folder"},
      {(_plain / "Folder").string() + "/", "File does not exist:" + (_plain / "Folder").string() + "/"},
  };
  for (const auto& [url, message] : cases) EXPECT_EQ(Message([&] { FileUtil::GetFileStream(url); }), message);
}

TEST_F(FileUtilTest, PackagedAddressesCannotLeaveThePackagedFiles) {
  const auto outside = _plain.Write("secret.zip", "x");
  // Climbs out of the packaged root and into the plain directory by name, which reaches the file
  // if both temporary directories share a parent.
  const std::string url = "assets://../" + _plain.Path().filename().string() + "/secret.zip";
  engine::LogCapture cap;
  EXPECT_EQ(Message([&] { FileUtil::GetFileStream(url); }), "File does not exist:" + FileUtil::GetPath(url));
  // The other way out is an absolute path placed after the prefix.
  EXPECT_EQ(Message([&] { FileUtil::GetFileStream("assets://" + outside.string()); }),
            "File does not exist:" + outside.string());
  // Each refusal logs one warning, although the exception reads like that of an ordinary missing
  // file.
  EXPECT_EQ(cap.Texts(engine::LogType::Warning).size(), 2u);
}

TEST_F(FileUtilTest, AFailedOpenIsWrappedWithItsCause) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer runtimes themselves need descriptors inside the window this test closes.
  GTEST_SKIP() << "needs an uninstrumented build";
#endif
  // Both files are written before the limit drops, because creating them needs descriptors too.
  const auto file = _plain.Write("Hole01.zip", "bytes");
  _packaged.Write("Hole02.zip", "bytes");
  // With no descriptors left the existence check passes and the open itself fails.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit none = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again afterwards.
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  // Inspected only after the limit is lifted: the sanitizers need descriptors for their checks.
  std::vector<std::exception_ptr> errors;
  // Room for both errors up front, so the vector need not grow while the limit is in force.
  errors.reserve(2);
  for (const std::string& url : {file.string(), std::string("assets://Hole02.zip")}) {
    try {
      FileUtil::GetFileStream(url);
    } catch (...) {
      errors.push_back(std::current_exception());
    }
  }
  // Restored before any check that could fail, so later tests get their descriptors back.
  setrlimit(RLIMIT_NOFILE, &saved);

  std::vector<std::pair<std::string, bool>> raised;  // message, has an inner cause
  for (const auto& error : errors) {
    try {
      std::rethrow_exception(error);
    } catch (const InvalidResourceException& e) {
      raised.emplace_back(e.what(), e.InnerException() != nullptr);
    }
  }

  const std::vector<std::pair<std::string, bool>> expected = {{"Could not open file for read: " + file.string(), true},
                                                              {"Could not open file for read: Hole02.zip", true}};
  EXPECT_EQ(raised, expected);
}

TEST(FileUtilPath, TakesTheTextAfterTheFirstSchemeMarker) {
  EXPECT_EQ(FileUtil::GetPath("assets://TargetRange/17/Hole01_280000.zip"), "TargetRange/17/Hole01_280000.zip");
  EXPECT_EQ(FileUtil::GetPath("https://a/b://c"), "a/b://c");
  EXPECT_EQ(FileUtil::GetPath("assets://"), "");
  EXPECT_EQ(FileUtil::GetPath("no/scheme.zip"), "no/scheme.zip");
}

// Two entries end in "hole.json", and the one added first wins. Only a forward slash separates
// pieces, so "slash.json" does not match the backslash name. Case and trailing blanks count,
// directories are skipped, and a name that itself holds a slash can never equal a last piece.
TEST(FileUtilEntries, FindsTheFirstFileWhoseLastPieceMatchesExactly) {
  const auto archive = engine::ZipArchive::OpenBytes(fixtures::ZipFixture()
                                                         .AddFile("Data/hole.json", "inside a folder")
                                                         .AddFile("hole.json", "top level")
                                                         .AddDirectory("Holemap.json/")
                                                         .AddFile("back\\slash.json", "backslash")
                                                         .AddFile("Green 1.drc ", "trailing blank")
                                                         .AddFile("empty.bin", "")
                                                         .Bytes());
  struct Case {
    std::string name;
    const char* content;  // nullptr: no entry
  };
  for (const Case& c : {Case{"hole.json", "inside a folder"}, Case{"Hole.json", nullptr},
                        Case{"Data/hole.json", nullptr}, Case{"Holemap.json", nullptr},
                        Case{"slash.json", nullptr}, Case{"back\\slash.json", "backslash"},
                        Case{"Green 1.drc", nullptr}, Case{"empty.bin", ""}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileUtil::ContainsFile(*archive, c.name), c.content != nullptr);
    // A null pointer means no entry, while "" is an entry that exists and reads as zero bytes.
    if (c.content == nullptr) {
      EXPECT_EQ(FileUtil::FindEntry(*archive, c.name), nullptr);
      EXPECT_EQ(Message([&] { FileUtil::ReadFile(*archive, c.name); }), "Could not find file in zip archive: " + c.name);
    } else {
      const auto bytes = FileUtil::ReadFile(*archive, c.name);
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
    }
  }
}

TEST(FileUtilEntries, ZipErrorsPassThroughUnchanged) {
  const auto archive = engine::ZipArchive::OpenBytes(
      fixtures::ZipFixture().Encrypt(fixtures::ZipEncryption::Aes256, "right").AddFile("hole.json", "{}").Bytes());
  archive->SetPassword("wrong");
  EXPECT_THROW(FileUtil::ReadFile(*archive, "hole.json"), engine::ZipException);
  // Finding an entry needs only its name, so the wrong password does not matter here.
  EXPECT_TRUE(FileUtil::ContainsFile(*archive, "hole.json"));
}

TEST_F(FileUtilTest, ReadsAnEncryptedPackagedArchiveThroughItsStream) {
  fixtures::ZipFixture()
      .Encrypt(fixtures::ZipEncryption::Pkware, "pw")
      .AddFile("Hole01/Holemap.json", "{\"oceanVersion\": 2025}")
      .WriteTo(_packaged / "TargetRange/Hole01.zip");
  const auto archive = engine::ZipArchive::OpenStream(FileUtil::GetFileStream("assets://TargetRange/Hole01.zip"));
  archive->SetPassword("pw");
  // Found by its last piece, although it is stored under "Hole01/".
  const auto bytes = FileUtil::ReadFile(*archive, "Holemap.json");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "{\"oceanVersion\": 2025}");
}

}  // namespace
