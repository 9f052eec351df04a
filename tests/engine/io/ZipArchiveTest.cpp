/*
 * Checks ZipArchive from opening to reading: the entry list, stored and deflated data, passwords,
 * ZIP64, size limits and the errors for damaged input. ZipFixture builds small archives in memory,
 * and several tests then change chosen bytes to get one exact kind of damage. Opening reads the
 * directory and ReadEntry the data, so some faults must show on opening and others not before the
 * entry is read.
 */
#include "engine/io/ZipArchive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "tests/fixtures/TempDir.h"
#include "tests/fixtures/ToolZip.h"
#include "tests/fixtures/ZipFixture.h"

namespace {

using engine::ZipArchive;
using engine::ZipError;
using engine::ZipException;
using fixtures::ZipEncryption;
using fixtures::ZipFixture;

// The length comes from the vector, so zero bytes are kept.
std::string Text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Looks the entry up by its exact name. The reference belongs to the archive's list and must not
// outlive the archive.
const engine::ZipEntry& Named(const ZipArchive& archive, const std::string& name) {
  for (const auto& entry : archive.Entries())
    if (entry.name == name) return entry;
  throw std::runtime_error("no entry " + name);
}

// Runs `read` and returns the ZipException it raised (fails the test when none).
ZipException ExpectZipError(const std::function<void()>& read) {
  try {
    read();
  } catch (const ZipException& e) {
    // Returned as a copy, so callers can look at the kind and message after the handler has ended.
    // Exceptions of other types pass through and fail the test.
    return e;
  }
  ADD_FAILURE() << "no ZipException";
  // Needed only to return something; the failure is already recorded.
  return ZipException("", ZipError::NoEntry);
}

TEST(ZipArchive, ListsEntriesInCentralDirectoryOrderWithKindAndSize) {
  const auto bytes = ZipFixture()
                         .AddDirectory("Terrain/")
                         .AddFile("Terrain/Rough.drc", "rough mesh")
                         .AddFile("hole.json", "{}")
                         .AddFile("Grün/Ñandú.json", "x")
                         .AddFile("empty.bin", "")
                         .Bytes();
  const auto archive = ZipArchive::OpenBytes(bytes);

  const auto& entries = archive->Entries();
  ASSERT_EQ(entries.size(), 5u);
  // Folders are listed too, with isFile false and size 0. Sizes are those of the unpacked content,
  // so "rough mesh" counts 10 whatever it takes up in the archive.
  const std::vector<std::tuple<std::string, bool, std::uint64_t>> expected = {
      {"Terrain/", false, 0}, {"Terrain/Rough.drc", true, 10}, {"hole.json", true, 2},
      {"Grün/Ñandú.json", true, 1}, {"empty.bin", true, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The index is the entry's position in the list, folders included.
    EXPECT_EQ(entries[i].index, i);
    EXPECT_EQ(entries[i].name, std::get<0>(expected[i]));
    EXPECT_EQ(entries[i].isFile, std::get<1>(expected[i])) << entries[i].name;
    EXPECT_EQ(entries[i].size, std::get<2>(expected[i])) << entries[i].name;
  }
}

TEST(ZipArchive, ReadsStoredDeflatedAndEmptyEntriesWhole) {
  const std::string large(300000, 'g');  // more than one read slice after inflating
  // A third argument of true stores the data as it is; without it the content is deflated. That
  // gives both ways of reading plus an entry with no data at all.
  const auto archive = ZipArchive::OpenBytes(ZipFixture()
                                                 .AddFile("stored.txt", "plain bytes", true)
                                                 .AddFile("deflated.txt", large)
                                                 .AddFile("empty.bin", "")
                                                 .Bytes());
  EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, "stored.txt"))), "plain bytes");
  EXPECT_EQ(Text(archive->ReadEntry(Named(*archive, "deflated.txt"))), large);
  // An empty entry is a valid result and not an error.
  EXPECT_TRUE(archive->ReadEntry(Named(*archive, "empty.bin")).empty());
}

TEST(ZipArchive, OpensFromPathBytesAndStreamAlike) {
  fixtures::TempDir dir;
  const auto bytes = ZipFixture().AddFile("a/b.txt", "content").AddFile("c.txt", "second").Bytes();
  const auto path = dir / "archive.zip";
  ZipFixture::WriteBytes(path, bytes);

  // Each opener hands out a new archive over the same content. The stream is opened as binary,
  // since text mode may alter bytes on some platforms.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<ZipArchive>()>>> openers = {
      {"path", [&] { return ZipArchive::OpenFile(path.string()); }},
      {"bytes", [&] { return ZipArchive::OpenBytes(bytes); }},
      {"stream", [&] { return ZipArchive::OpenStream(std::make_unique<std::ifstream>(path, std::ios::binary)); }},
  };
  for (const auto& [how, open] : openers) {
    SCOPED_TRACE(how);
    const auto archive = open();
    ASSERT_EQ(archive->Entries().size(), 2u);
    EXPECT_EQ(Text(archive->ReadEntry(archive->Entries()[0])), "content");
    EXPECT_EQ(Text(archive->ReadEntry(archive->Entries()[1])), "second");
  }
}

TEST(ZipArchive, EncryptedEntriesNeedTheRightPassword) {
  const std::string password = "s3cret-Pa55";
  // Each method gets its own archive and runs through the same steps: no password, a wrong one,
  // the right one, then none again.
  for (ZipEncryption method : {ZipEncryption::Pkware, ZipEncryption::Aes128, ZipEncryption::Aes256}) {
    SCOPED_TRACE(static_cast<int>(method));
    const auto bytes = ZipFixture().Encrypt(method, password).AddFile("hole.json", "{\"GlobalId\": 7}").Bytes();
    const auto archive = ZipArchive::OpenBytes(bytes);
    // Stays valid through the password changes below, which leave the entry list alone.
    const auto& entry = archive->Entries().at(0);

    EXPECT_FALSE(archive->HasPassword());
    EXPECT_EQ(ExpectZipError([&] { archive->ReadEntry(entry); }).Kind(), ZipError::NoPassword);

    archive->SetPassword("wrong password");
    const ZipException wrong = ExpectZipError([&] { archive->ReadEntry(entry); });
    // PKWARE checks one byte of the password up front; a lucky wrong one fails on the CRC.
    EXPECT_TRUE(wrong.Kind() == ZipError::WrongPassword || wrong.Kind() == ZipError::BadData)
        << wrong.what();
    // The tried password must not appear in the message. As it consists of ordinary words, a
    // message with exactly "wrong password" in it fails here too.
    EXPECT_EQ(std::string(wrong.what()).find("wrong password"), std::string::npos);

    archive->SetPassword(password);
    EXPECT_TRUE(archive->HasPassword());
    EXPECT_EQ(Text(archive->ReadEntry(entry)), "{\"GlobalId\": 7}");

    // Even after a good read, clearing the password brings back the first error, so nothing from
    // that read may serve the next one.
    archive->ClearPassword();
    EXPECT_FALSE(archive->HasPassword());
    EXPECT_EQ(ExpectZipError([&] { archive->ReadEntry(entry); }).Kind(), ZipError::NoPassword);
  }
}

TEST(ZipArchive, PlainEntriesReadWithAPasswordSet) {
  const auto archive = ZipArchive::OpenBytes(ZipFixture().AddFile("plain.txt", "open").Bytes());
  // A password is no demand for encryption: entries without it read as usual.
  archive->SetPassword("unused");
  EXPECT_EQ(Text(archive->ReadEntry(archive->Entries()[0])), "open");
}

TEST(ZipArchive, RefusesInputThatIsNotAnArchiveAndSaysWhenOneIsDamaged) {
  fixtures::TempDir dir;
  // A sound archive with two entries; the helpers below damage copies of it, each in one respect.
  const auto whole = ZipFixture().AddFile("a.txt", "aaaa").AddFile("b.txt", "bbbb").Bytes();
  auto cut = [&](std::size_t drop) { return std::vector<std::uint8_t>(whole.begin(), whole.end() - drop); };
  auto directoryAt = [&](std::uint32_t offset) {
    auto bytes = whole;
    // The end record takes the last 22 bytes and holds the directory's offset at byte 16, which is
    // 6 from the end. It is little-endian, so 0x00FFFFFF is written as FF FF FF 00.
    for (int b = 0; b < 4; ++b) bytes[bytes.size() - 6 + b] = static_cast<std::uint8_t>(offset >> (8 * b));
    return bytes;
  };
  auto entryCount = [&](std::uint16_t count) {
    auto bytes = whole;
    // The entry count stands twice, at bytes 8 and 10 of the end record, which are 14 and 12 from
    // the end. Both get the same number, so the record agrees with itself and contradicts the
    // directory alone.
    for (std::size_t at : {bytes.size() - 14, bytes.size() - 12}) {
      bytes[at] = static_cast<std::uint8_t>(count);
      bytes[at + 1] = static_cast<std::uint8_t>(count >> 8);
    }
    return bytes;
  };
  const std::string notZip = "Could not open zip archive: Not a zip archive";
  const std::string damaged = "Could not open zip archive: the archive is truncated or damaged";
  // Empty input and plain text are not archives at all, while the cut copies still begin like one
  // and must be reported as damaged. Offset 3 falls inside the first entry's header, and a count
  // of 3 is one more than the directory holds.
  const std::vector<std::tuple<const char*, std::vector<std::uint8_t>, ZipError, std::string>> inputs = {
      {"empty", {}, ZipError::NotAnArchive, notZip},
      {"text", {'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'}, ZipError::NotAnArchive, notZip},
      {"cut in half", cut(whole.size() / 2), ZipError::Damaged, damaged},
      {"end record cut short", cut(3), ZipError::Damaged, damaged},
      {"directory past the end", directoryAt(0x00FFFFFF), ZipError::Damaged, damaged},
      {"directory not where it says", directoryAt(3), ZipError::Damaged, damaged},
      {"more entries than the directory holds", entryCount(3), ZipError::Damaged, damaged},
  };
  for (const auto& [what, bytes, kind, message] : inputs) {
    SCOPED_TRACE(what);
    const auto path = dir / (std::string(what) + ".zip");
    // Written to disk so that all three openers see the same bytes.
    ZipFixture::WriteBytes(path, bytes);
    const std::vector<std::function<void()>> opens = {
        [&] { ZipArchive::OpenBytes(bytes); }, [&] { ZipArchive::OpenFile(path.string()); },
        [&] { ZipArchive::OpenStream(std::make_unique<std::ifstream>(path, std::ios::binary)); }};
    for (const auto& open : opens) {
      const ZipException error = ExpectZipError(open);
      // Kind and message must not depend on how the archive was opened.
      EXPECT_EQ(error.Kind(), kind);
      EXPECT_EQ(error.what(), message);
    }
  }
  // A file that cannot be opened is an Io error, kept apart from bad content. A stream that failed
  // to open counts the same.
  EXPECT_EQ(ExpectZipError([&] { ZipArchive::OpenFile((dir / "missing.zip").string()); }).Kind(), ZipError::Io);
  EXPECT_EQ(ExpectZipError([&] { ZipArchive::OpenStream(std::make_unique<std::ifstream>(dir / "missing.zip")); }).Kind(),
            ZipError::Io);
}

TEST(ZipArchive, ReadsZip64Directories) {
  const auto plain = ZipFixture()
                         .AddDirectory("Terrain/")
                         .AddFile("Terrain/Rough.drc", std::string(5000, 'r'))
                         .Encrypt(ZipEncryption::Aes256, "pw")
                         .AddFile("hole.json", "{}", true)
                         .Bytes();
  // ZIP64 records are normally needed for sizes or counts beyond the classic fields, but they are
  // just as valid in this small archive.
  const auto archive = ZipArchive::OpenBytes(fixtures::WithZip64Directory(plain));
  archive->SetPassword("pw");
  const auto& entries = archive->Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_FALSE(entries[0].isFile);
  EXPECT_EQ(entries[1].size, 5000u);
  // Read with a password set although it was added before Encrypt; the entry after it is the one
  // made with AES.
  EXPECT_EQ(Text(archive->ReadEntry(entries[1])), std::string(5000, 'r'));
  EXPECT_EQ(Text(archive->ReadEntry(entries[2])), "{}");
}

TEST(ZipArchive, RefusesAnEntryDeclaredLargerThanTheLimit) {
  const auto archive = ZipArchive::OpenBytes(ZipFixture().AddFile("ten.bin", "0123456789").Bytes());
  EXPECT_EQ(archive->MaxEntrySize(), ZipArchive::DefaultMaxEntrySize);
  // The limit is inclusive: 9 refuses the ten-byte entry and 10 lets it through. It can be changed
  // on an open archive and takes effect at the next read.
  archive->SetMaxEntrySize(9);
  EXPECT_THROW(archive->ReadEntry(archive->Entries()[0]), ZipException);
  archive->SetMaxEntrySize(10);
  EXPECT_EQ(Text(archive->ReadEntry(archive->Entries()[0])), "0123456789");
}

TEST(ZipArchive, AnEntryWhoseDataDisagreesWithItsDeclaredSizeIsAnError) {
  struct Case {
    const char* what;
    bool stored;
    std::uint32_t declared;
  };
  // The content has 10 bytes, so 20 and 5 miss it on either side, once for stored and once for
  // deflated data.
  for (const Case& c : {Case{"stored, shorter than declared", true, 20}, Case{"stored, longer", true, 5},
                        Case{"deflated, shorter than declared", false, 20}, Case{"deflated, longer", false, 5}}) {
    SCOPED_TRACE(c.what);
    auto bytes = ZipFixture().AddFile("data.bin", "0123456789", c.stored).Bytes();
    ZipFixture::PatchDeclaredSize(bytes, "data.bin", c.declared);
    const auto archive = ZipArchive::OpenBytes(bytes);
    // Opening takes the declared size at its word. This confirms that the patch took hold, so the
    // error below comes from reading the data.
    ASSERT_EQ(archive->Entries()[0].size, c.declared);
    EXPECT_THROW(archive->ReadEntry(archive->Entries()[0]), ZipException);
  }
}

TEST(ZipArchive, ACorruptedEntryFailsItsCrc) {
  // Stored without compression, so the words stand readable in the archive and can be searched
  // for.
  auto bytes = ZipFixture().AddFile("data.txt", "The quick brown fox", true).Bytes();
  const std::string needle = "quick";
  auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
  // Must stop the test when nothing was found, because writing through the end iterator is
  // undefined.
  ASSERT_NE(at, bytes.end());
  *at = 'Q';
  const auto archive = ZipArchive::OpenBytes(bytes);
  // One letter was exchanged for another, so the lengths still agree and the checksum is what
  // gives the change away.
  EXPECT_EQ(ExpectZipError([&] { archive->ReadEntry(archive->Entries()[0]); }).Kind(), ZipError::BadData);
}

}  // namespace
