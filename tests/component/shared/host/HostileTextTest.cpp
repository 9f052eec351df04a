// Hostile input at every place outside text and bytes come in: host messages to each of the
// five objects, the records of a hole archive, settings files, the tee table, pictures, sounds
// and archives. Each is refused (logged, nothing raised past the entry point) and leaves the
// heap as it found it. Each case's time goes to the test's output; it is not asserted.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/HostMessages.h"
#include "engine/io/JsonText.h"
#include "engine/io/ZipArchive.h"
#include "engine/io/ZipException.h"
#include "engine/render/Texture2D.h"
#include "src/environment/holemap/HoleInfo.h"
#include "src/environment/holemap/HolemapInfo.h"
#include "src/environment/teemarkers/CourseTeeBoxData.h"
#include "src/scenes/Scenes.h"
#include "tests/component/ComponentFixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define TALVIK_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALVIK_HEAP_FROM_ASAN 1
#endif
#endif
#if defined(TALVIK_HEAP_FROM_ASAN)
// The sanitizer runtime's count (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace Talvik::Test {
namespace {

// Bytes in use on the heap now.
std::size_t HeapInUse() {
#if defined(TALVIK_HEAP_FROM_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

// What the heap may keep after a case: the odd log line or map node, never the text.
constexpr std::size_t HeapSlack = 64 * 1024;
constexpr std::size_t TenMiB = 10 * 1024 * 1024;

std::string Repeat(std::string_view piece, std::size_t totalBytes) {
  std::string out;
  out.reserve(totalBytes + piece.size());
  while (out.size() < totalBytes) out += piece;
  return out;
}

struct HostileText {
  const char* name;
  std::string text;
  bool json = false;  // well-formed JSON, which a file reader may take as it is
};

const std::vector<HostileText>& HostileTexts() {
  static const std::vector<HostileText> texts = {
      {"10 MB of [", std::string(TenMiB, '[')},
      {"10 MB of {\"a\":", Repeat("{\"a\":", TenMiB)},
      {"[ nested to just under the message cap", std::string(engine::HostMessages::MaxArgumentSize, '[')},
      {"a 10 MB string", "\"" + std::string(TenMiB, 'a') + "\"", true},
      {"a string past the message cap in a record",
       "{\"clientShotKey\":\"" + std::string(engine::HostMessages::MaxArgumentSize, 'k') + "\"}", true},
      {"a number of a million digits", std::string(1000000, '9')},
      {"invalid UTF-8", "{\"clientShotKey\":\"\xC3\x28\xFF\xFE\",\"Top\":1}"},
      {"a NUL inside a string", std::string("{\"clientShotKey\":\"a\0b\"}", 24)},
      {"a NUL after the record", std::string("{\"Top\":1}\0{\"Top\":2}", 19)},
      {"a lone NUL", std::string(1, '\0')},
  };
  return texts;
}

// Runs the case twice: the first may fill a cache for good; the second must give back
// all it takes.
void ExpectBoundedAndQuick(const std::string& label, const std::function<void()>& run) {
  run();
  const std::size_t before = HeapInUse();
  const auto started = std::chrono::steady_clock::now();
  run();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const std::size_t after = HeapInUse();
  std::printf("[ hostile  ] %-72s %8.2f ms\n", label.c_str(), ms);
  EXPECT_LE(after, before + HeapSlack) << label << ": the heap kept " << (after - before) << " bytes";
}

// The first scene's five host objects, as a host reaches them.
class HostileTextTest : public ComponentTest {
 protected:
  void SetUp() override {
    ComponentTest::SetUp();
    Scenes::RegisterAll();
    ASSERT_TRUE(engine::Runtime::Start(Scenes::FirstSceneName));
    Frames(2);
  }

  // Every method each object takes.
  static std::vector<std::pair<std::string, std::string>> HostMethods() {
    std::vector<std::pair<std::string, std::string>> methods;
    for (const char* object : {"TrainingMode", "ClubTrack", "Dev", "Settings", "ShotDetector"}) {
      engine::GameObject* target = engine::GameObject::Find(object);
      if (!target) {
        ADD_FAILURE() << object << " is not in the first scene";
        continue;
      }
      for (const auto& component : target->Components())
        if (const engine::MessageTable* table = component->Messages())
          for (const auto& entry : table->Entries()) methods.emplace_back(object, entry.first);
    }
    return methods;
  }
};

TEST_F(HostileTextTest, HostMessagesAreRefusedAtTheCapOrByTheirReaders) {
  const auto methods = HostMethods();
  ASSERT_FALSE(methods.empty());
  for (const auto& hostile : HostileTexts()) {
    for (const auto& [object, method] : methods) {
      const std::string label = object + "." + method + " <- " + hostile.name;
      std::vector<std::string> errors;
      ExpectBoundedAndQuick(label, [&] {
        engine::LogCapture log;
        engine::HostMessages::Enqueue(object, method, hostile.text);
        // A scene replaced by a start goes on the frame after the new one is in.
        Frames(2);
        host.calls.clear();
        errors = log.Texts(engine::LogType::Error);
      });
      if (hostile.text.size() > engine::HostMessages::MaxArgumentSize) {
        EXPECT_EQ(errors, std::vector<std::string>{"SendMessage " + object + "." + method + " refused: its text of " +
                                                   std::to_string(hostile.text.size()) +
                                                   " bytes is over the limit of 1048576 bytes"})
            << label;
      }
    }
  }
  EXPECT_TRUE(engine::GameObject::Find("ShotDetector")) << "the objects outlive it all";
}

TEST_F(HostileTextTest, RecordsOfAHoleArchiveAndSettingsFilesAreRefused) {
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> readers = {
      {"hole record", [](const std::string& text) { Features::HoleMap::HoleInfo::FromJsonString(text, {}); }},
      {"hole map record", [](const std::string& text) { Features::HoleMap::HolemapInfo::FromJsonString(text); }},
      {"settings file", [](const std::string& text) { engine::JsonText::ParseTree(text); }},
  };
  for (const auto& hostile : HostileTexts()) {
    // A file may hold legal JSON of any size; that is read in full, in time linear in its size.
    if (hostile.json && hostile.text.size() > engine::HostMessages::MaxArgumentSize + 64) continue;
    for (const auto& [reader, read] : readers) {
      const std::string label = std::string(reader) + " <- " + hostile.name;
      ExpectBoundedAndQuick(label, [&] {
        try {
          read(hostile.text);
          EXPECT_TRUE(hostile.json) << label << " was read";
        } catch (const std::exception&) {
        }
      });
    }
  }
}

TEST_F(HostileTextTest, TheTeeTableTakesNoLineOfHostileText) {
  for (const auto& hostile : HostileTexts()) {
    const std::string label = std::string("tee table <- ") + hostile.name;
    ExpectBoundedAndQuick(label, [&] {
      const auto data = Features::TeeBoxMarkers::CourseTeeBoxData::Parse(hostile.text, 9);
      EXPECT_EQ(data.CourseQID, 0) << label;
      EXPECT_TRUE(data.TeeBoxesInfo.empty()) << label;
    });
  }
  const std::string longLine = "9|" + std::string(TenMiB, '1') + ":Blue(1)\n";
  ExpectBoundedAndQuick("tee table <- a tee number of 10 MB", [&] {
    const auto data = Features::TeeBoxMarkers::CourseTeeBoxData::Parse(longLine, 9);
    EXPECT_EQ(data.CourseQID, 9);
    EXPECT_TRUE(data.TeeBoxesInfo.empty());
  });
}

void PutU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, bool bigEndian) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] =
        static_cast<std::uint8_t>(value >> (bigEndian ? 24 - 8 * i : 8 * i));
}

TEST_F(HostileTextTest, DeclaredSizesOfAGigabyteAreRefusedBeforeAnythingIsAllocated) {
  // A picture whose header says 16384 x 16384 (1 GiB of pixels) with a few bytes behind it.
  engine::Texture2D small(2, 2);
  std::vector<std::uint8_t> png = small.EncodeToPNG();
  ASSERT_GT(png.size(), 24u);
  PutU32(png, 16, 16384, true);
  PutU32(png, 20, 16384, true);
  PutU32(png, 29, static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17)), true);  // the header's own check
  ExpectBoundedAndQuick("PNG declaring 16384 x 16384", [&] {
    engine::LogCapture quiet;
    engine::Texture2D texture(1, 1);
    EXPECT_FALSE(texture.LoadImage(png));
  });

  // A sound whose data chunk says 4 GiB.
  std::vector<std::uint8_t> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                   1,   0,   1,   0,   0x44, 0xAC, 0, 0, 0x88, 0x58, 1, 0, 2, 0, 16, 0,
                                   'd', 'a', 't', 'a', 0, 0, 0, 0, 1, 2, 3, 4};
  PutU32(wav, 4, 0xFFFFFFFFu, false);
  PutU32(wav, 40, 0xFFFFFFFFu, false);
  ExpectBoundedAndQuick("WAV declaring 4 GiB of samples", [&] {
    engine::LogCapture quiet;
    EXPECT_FALSE(engine::AudioClip::FromWav("hostile.wav", wav));
  });

  // An archive whose one entry says it unpacks to 1 GiB: stored, so the header is the claim.
  std::vector<std::uint8_t> zip;
  auto put16 = [&](std::uint16_t v) {
    zip.push_back(static_cast<std::uint8_t>(v));
    zip.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(static_cast<std::uint16_t>(v));
    put16(static_cast<std::uint16_t>(v >> 16));
  };
  const std::uint32_t gigabyte = 1u << 30;
  const std::string name = "hole.json";
  put32(0x04034b50); put16(20); put16(0); put16(0); put16(0); put16(0); put32(0);
  put32(4); put32(gigabyte); put16(static_cast<std::uint16_t>(name.size())); put16(0);
  zip.insert(zip.end(), name.begin(), name.end());
  zip.insert(zip.end(), {'{', '}', ' ', ' '});
  const auto central = static_cast<std::uint32_t>(zip.size());
  put32(0x02014b50); put16(20); put16(20); put16(0); put16(0); put16(0); put16(0); put32(0);
  put32(4); put32(gigabyte); put16(static_cast<std::uint16_t>(name.size())); put16(0); put16(0); put16(0);
  put16(0); put32(0); put32(0);
  zip.insert(zip.end(), name.begin(), name.end());
  const auto centralSize = static_cast<std::uint32_t>(zip.size()) - central;
  put32(0x06054b50); put16(0); put16(0); put16(1); put16(1); put32(centralSize); put32(central); put16(0);
  ExpectBoundedAndQuick("zip entry declaring 1 GiB", [&] {
    try {
      auto archive = engine::ZipArchive::OpenBytes(zip);
      for (const engine::ZipEntry& entry : archive->Entries()) {
        archive->ReadEntry(entry);
        ADD_FAILURE() << "read an entry of a declared gigabyte from 4 bytes";
      }
    } catch (const engine::ZipException&) {
    }
  });
}

}  // namespace
}  // namespace Talvik::Test
