// Encrypted archives as the common tools write them: 7-Zip (WinZip AES, AE-2),
// Info-ZIP (traditional PKWARE), libarchive's writer (AES AE-1) and libzip, the
// hole builder's writer (AES marked AE-2 with the CRC kept, PKWARE).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <thread>

#include "engine/io/ZipArchive.h"
#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/ToolZip.h"
#include "tests/fixtures/ZipFixture.h"

namespace {

using engine::ZipArchive;
using engine::ZipError;
using engine::ZipException;
using fixtures::ZipEncryption;
using fixtures::ZipFixture;
using fixtures::ZipTool;

// The wrong password tried below differs from this in the case of its first letter alone.
const std::string Password = "Fore!-Tee_2026";

// Text that deflates only part way, so its compressed data is long enough to damage.
std::string Prose(std::size_t length, unsigned seed) {
  static const char* words[] = {"fairway", "rough", "green", "bunker", "tee", "pin", "carry", "draw", "fade", "spin"};
  std::string text;
  while (text.size() < length) {
    // A linear congruential step on unsigned numbers, whose overflow wraps by definition, so a
    // seed gives the same text on each run. The word and the digit come from higher bits because
    // the lowest bits of such a sequence repeat quickly.
    seed = seed * 1103515245u + 12345u;
    text += words[(seed >> 16) % 10];
    text += static_cast<char>('0' + (seed >> 8) % 10);
    text += ' ';
  }
  // The loop ends on a whole word and may overshoot, so the text is cut to the exact length.
  text.resize(length);
  return text;
}

// big.txt is the entry that gets damaged, and its length leaves plenty of data behind the
// encryption header; small.txt shows that its neighbour still reads. The map is built once, so the
// returned reference stays valid between calls.
const std::map<std::string, std::string>& Files() {
  static const std::map<std::string, std::string> files = {{"big.txt", Prose(6000, 1)}, {"small.txt", "tiny"}};
  return files;
}

std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The reference points into the archive's own list, so the archive must outlive it. An unknown
// name throws, which ends the test at once.
const engine::ZipEntry& Named(const ZipArchive& archive, const std::string& name) {
  for (const auto& entry : archive.Entries())
    if (entry.name == name) return entry;
  throw std::runtime_error("no entry " + name);
}

// Reads an entry that is expected to fail and returns the kind of error. On the way it checks that
// the message does not reveal the password. A read that succeeds is recorded as a failure, and
// NoEntry is returned merely because a value is needed; no test here expects it.
ZipError ReadError(const ZipArchive& archive, const std::string& name) {
  try {
    archive.ReadEntry(Named(archive, name));
  } catch (const ZipException& e) {
    EXPECT_EQ(std::string(e.what()).find(Password), std::string::npos) << e.what();
    return e.Kind();
  }
  ADD_FAILURE() << name << " read without error";
  return ZipError::NoEntry;
}

// One way of making the archive with Files(), and what its big.txt entry must look like. The
// archive is made through a function so that a missing tool can be noticed before it is run.
struct Maker {
  const char* what;
  std::function<std::vector<std::uint8_t>()> make;
  std::uint16_t aesVersion;  // of big.txt; 0 for PKWARE
  // AES has a salt of half the key length plus a two-byte verifier: 16 + 2 = 18 for 256 bits, 12 +
  // 2 = 14 for 192 and 8 + 2 = 10 for 128. PKWARE has 12 bytes.
  std::size_t headerBytes;   // before the encrypted data: salt and verifier, or the PKWARE header
  bool needsTool;
  // Matters just where needsTool is set; the Info-ZIP rows override the default.
  ZipTool tool = ZipTool::SevenZip;
};

std::vector<std::uint8_t> Tool(ZipTool tool, int bits, bool stored) {
  return fixtures::ToolZipBytes(Files(), {tool, Password, bits, stored});
}

std::vector<std::uint8_t> Libzip(ZipEncryption method, bool stored) {
  ZipFixture zip;
  // Set before the files are added, so both entries come out encrypted.
  zip.Encrypt(method, Password);
  for (const auto& [name, content] : Files()) zip.AddFile(name, content, stored);
  return zip.Bytes();
}

// Rows give the name, the maker, the AES version, the header length and the need for a tool. The
// same reader must cope with AE-1, AE-2 and PKWARE, each both from deflated and, for most makers,
// from stored data.
const std::vector<Maker>& Makers() {
  static const std::vector<Maker> makers = {
      {"7-Zip AES-256 deflated", [] { return Tool(ZipTool::SevenZip, 256, false); }, 2, 18, true},
      {"7-Zip AES-256 stored", [] { return Tool(ZipTool::SevenZip, 256, true); }, 2, 18, true},
      {"7-Zip AES-192 stored", [] { return Tool(ZipTool::SevenZip, 192, true); }, 2, 14, true},
      {"7-Zip AES-128 deflated", [] { return Tool(ZipTool::SevenZip, 128, false); }, 2, 10, true},
      {"Info-ZIP PKWARE deflated", [] { return Tool(ZipTool::InfoZip, 0, false); }, 0, 12, true, ZipTool::InfoZip},
      {"Info-ZIP PKWARE stored", [] { return Tool(ZipTool::InfoZip, 0, true); }, 0, 12, true, ZipTool::InfoZip},
      {"libarchive AES-256 deflated", [] { return fixtures::LibarchiveZipBytes(Files(), Password, 256, false); }, 1, 18,
       false},
      {"libarchive AES-128 stored", [] { return fixtures::LibarchiveZipBytes(Files(), Password, 128, true); }, 1, 10,
       false},
      {"libzip AES-256 deflated", [] { return Libzip(ZipEncryption::Aes256, false); }, 2, 18, false},
      {"libzip AES-128 stored", [] { return Libzip(ZipEncryption::Aes128, true); }, 2, 10, false},
      {"libzip PKWARE deflated", [] { return Libzip(ZipEncryption::Pkware, false); }, 0, 12, false},
  };
  return makers;
}

TEST(ZipArchiveEncryption, ArchivesOfCommonToolsReadWithTheRightPasswordAndFailOtherwise) {
  for (const Maker& maker : Makers()) {
    SCOPED_TRACE(maker.what);
    if (maker.needsTool && !fixtures::HasZipTool(maker.tool)) {
      // A missing tool fails the test and does not skip it, but the remaining makers still run.
      ADD_FAILURE() << "zip tool missing (scripts/setup-deps installs it)";
      continue;
    }
    const std::vector<std::uint8_t> bytes = maker.make();
    // Gives the place and length of the entry's data in the raw bytes, which the damage below
    // relies on.
    const fixtures::ZipEntryLayout big = fixtures::FindZipEntry(bytes, "big.txt");
    ASSERT_EQ(big.aesVersion, maker.aesVersion) << "the fixture is not the kind it claims";

    {
      // No password, the right one and a wrong one follow each other on one open archive. This
      // shows that SetPassword replaces the earlier password and that a good read does not make
      // later ones succeed.
      const auto archive = ZipArchive::OpenBytes(bytes);
      for (const auto& [name, content] : Files()) EXPECT_EQ(ReadError(*archive, name), ZipError::NoPassword) << name;
      archive->SetPassword(Password);
      for (const auto& [name, content] : Files()) EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, name))), content);
      archive->SetPassword("fore!-Tee_2026");
      for (const auto& [name, content] : Files()) {
        const ZipError wrong = ReadError(*archive, name);
        // PKWARE checks one byte of the key up front; a lucky wrong password fails later on the data.
        if (maker.aesVersion == 0)
          EXPECT_TRUE(wrong == ZipError::WrongPassword || wrong == ZipError::BadData) << name;
        else
          EXPECT_EQ(wrong, ZipError::WrongPassword) << name;
      }
    }

    // One changed byte in the encrypted data, then in the last byte (AES: the authentication code).
    for (std::size_t at : {big.data + maker.headerBytes + 40, big.data + big.compressedSize - 1}) {
      SCOPED_TRACE(at - big.data);
      std::vector<std::uint8_t> damaged = bytes;
      // Flipping one bit changes the byte whatever its value was.
      damaged[at] ^= 0x01;
      const auto archive = ZipArchive::OpenBytes(damaged);
      archive->SetPassword(Password);
      const ZipError error = ReadError(*archive, "big.txt");
      // Without an authentication code a damaged deflate stream may just end early.
      if (maker.aesVersion == 0)
        EXPECT_TRUE(error == ZipError::BadData || error == ZipError::SizeMismatch);
      else
        EXPECT_EQ(error, ZipError::BadData);
      EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, "small.txt"))), "tiny") << "the other entry is untouched";
    }
  }
}

// AE-1 keeps the CRC beside the authentication code and both must hold; AE-2
// leaves the CRC out, so whatever stands there is not checked.
TEST(ZipArchiveEncryption, AnAe1EntryIsCheckedByItsCrcAndAnAe2EntryIsNot) {
  // Stored and with its encrypted bytes left alone, the entry decrypts correctly and its
  // authentication code holds. The patched CRC is the sole thing that can make the read fail.
  auto ae1 = fixtures::LibarchiveZipBytes(Files(), Password, 256, true);
  ASSERT_EQ(fixtures::FindZipEntry(ae1, "big.txt").aesVersion, 1);
  fixtures::PatchZipCrc(ae1, "big.txt", 0x12345678u);
  auto archive = ZipArchive::OpenBytes(ae1);
  archive->SetPassword(Password);
  EXPECT_EQ(ReadError(*archive, "big.txt"), ZipError::BadData);

  ASSERT_TRUE(fixtures::HasZipTool(ZipTool::SevenZip));
  auto ae2 = Tool(ZipTool::SevenZip, 256, true);
  ASSERT_EQ(fixtures::FindZipEntry(ae2, "big.txt").aesVersion, 2);
  // The same patch on an AE-2 entry must go unnoticed, and the content comes back whole.
  fixtures::PatchZipCrc(ae2, "big.txt", 0x12345678u);
  archive = ZipArchive::OpenBytes(ae2);
  archive->SetPassword(Password);
  EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, "big.txt"))), Files().at("big.txt"));
}

TEST(ZipArchiveEncryption, NonAsciiNamesArriveAsUtf8) {
  // The literal is split because the a after \x91 would count as another hex digit.
  const std::string name = "Gr\xc3\xbcn/\xc3\x91" "and\xc3\xba.json";  // Grün/Ñandú.json
  for (ZipTool tool : {ZipTool::SevenZip, ZipTool::InfoZip}) {
    SCOPED_TRACE(tool == ZipTool::SevenZip ? "7-Zip" : "Info-ZIP");
    ASSERT_TRUE(fixtures::HasZipTool(tool));
    const auto archive = ZipArchive::OpenBytes(
        fixtures::ToolZipBytes({{name, "{}"}}, {tool, Password, 256, false}));
    archive->SetPassword(Password);
    EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, name))), "{}");
  }

  // A legacy name without the UTF-8 flag and not valid UTF-8 is CP437: 0x81 is "ü".
  auto bytes = ZipFixture().AddFile("Xber.txt", "old").Bytes();
  const auto layout = fixtures::FindZipEntry(bytes, "Xber.txt");
  // The file name follows 30 fixed bytes in the local header and 46 in the central one, so this
  // replaces the X in both copies. They are changed together to keep the two names equal. A lone
  // 0x81 is a continuation byte and so not valid UTF-8.
  bytes[layout.localHeader + 30] = 0x81;
  bytes[layout.centralHeader + 46] = 0x81;
  const auto archive = ZipArchive::OpenBytes(bytes);
  EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, "\xc3\xbc" "ber.txt"))), "old");
}

// The hole loader decodes entries on workers: each read has its own handle.
TEST(ZipArchiveEncryption, EntriesReadOnSeveralThreadsAtOnce) {
  ASSERT_TRUE(fixtures::HasZipTool(ZipTool::SevenZip));
  std::map<std::string, std::string> files;
  // Each file has its own seed, so content mixed up between two threads cannot pass for the right
  // one.
  for (int i = 0; i < 8; ++i) files["mesh" + std::to_string(i) + ".drc"] = Prose(150000, 10 + i);
  const auto bytes = fixtures::ToolZipBytes(files, {ZipTool::SevenZip, Password, 256, false});
  fixtures::TempDir dir;
  const auto path = dir / "parallel.zip";
  ZipFixture::WriteBytes(path, bytes);

  // The three sources are tested separately because a shared file position would disturb parallel
  // reads in some of them and not in others.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<ZipArchive>()>>> openers = {
      {"bytes", [&] { return ZipArchive::OpenBytes(bytes); }},
      {"path", [&] { return ZipArchive::OpenFile(path.string()); }},
      {"stream", [&] { return ZipArchive::OpenStream(std::make_unique<std::ifstream>(path, std::ios::binary)); }},
  };
  for (const auto& [how, open] : openers) {
    SCOPED_TRACE(how);
    const auto archive = open();
    archive->SetPassword(Password);
    const auto& entries = archive->Entries();
    ASSERT_EQ(entries.size(), files.size());
    // Sized before the threads start, so no element moves while they write.
    std::vector<std::string> got(entries.size());
    auto worker = [&](std::size_t first) {
      // Steps of two split the eight entries into 0, 2, 4, 6 and 1, 3, 5, 7. No slot is written by
      // both threads, so the results need no lock.
      for (std::size_t i = first; i < entries.size(); i += 2) got[i] = Text(archive->ReadEntry(entries[i]));
    };
    std::thread a(worker, 0), b(worker, 1);
    // Both threads must have finished before got is read. The comparisons run on the main thread,
    // where the trace set above applies.
    a.join();
    b.join();
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(got[i], files.at(entries[i].name)) << entries[i].name;
  }
}

}  // namespace
