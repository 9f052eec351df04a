// Writes the fuzz targets' seed corpora at build time, so the fuzzers start from inputs that
// pass the entry checks: hole archives and their records and Draco entries from the hole
// builder, shot records through the record writer, pictures and sounds from their encoders.
//   fuzz_seeds SOURCE_DIR OUT_DIR    (OUT_DIR/<target>/<seed> for each target)
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileIo.h"
#include "engine/render/Texture2D.h"
#include "src/modes/training/TrainingModeShotLineCache.h"
#include "src/shared/records/FullLaunchDataDTO.h"
#include "src/shared/records/FullPuttDataDTO.h"
#include "src/shared/settings/SettingsNativeInterface.h"
#include "tools/holebuilder/HoleArchiveWriter.h"
#include "tools/holebuilder/HoleBuilder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Larger seeds slow every mutation of the run; the entry checks are reached with small ones.
constexpr std::size_t MaxSeedSize = 64 * 1024;

// The root that each Seed call writes below. main must set it before any seed function runs;
// HoleSeeds also keeps its temporary archives directly in it.
fs::path g_out;

// The two overloads below end here, so the size limit and the folder layout hold for them too. The
// name is used as one path component, so a name with separators has to go through Safe first.
void Seed(const std::string& target, const std::string& name, const void* data, std::size_t size) {
  // The limit is inclusive: 65536 bytes are written, 65537 are dropped with no message, and the
  // run goes on.
  if (size > MaxSeedSize) return;
  fs::create_directories(g_out / target);
  engine::FileIo::WriteAllBytesAtomic(g_out / target / name, data, size);
}
void Seed(const std::string& target, const std::string& name, const std::string& text) {
  Seed(target, name, text.data(), text.size());
}
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  Seed(target, name, bytes.data(), bytes.size());
}

// The length check comes first because the unsigned subtraction would wrap for a text shorter than
// the ending; such a text gives false.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Archive entry names can hold folders, and a separator left in a seed name would point into a
// subfolder that Seed does not create. For example "a/b.json" becomes "a_b.json".
std::string Safe(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return name;
}

// The holes' records and Draco entries, and small password archives made of them.
void HoleSeeds(const fs::path& source) {
  for (const char* hole : {"target-range", "distance-range"}) {
    const auto description = Talvik::Tools::HoleBuilder::ReadDescription((source / "data/holes" / (std::string(hole) + ".json")).string());
    const auto entries = Talvik::Tools::HoleBuilder::BuildEntries(description);
    std::vector<Talvik::Tools::ArchiveEntry> small;
    // Points into entries, so it is good only while that vector lives unchanged; the mesh is
    // copied into small before the loop body ends.
    const Talvik::Tools::ArchiveEntry* smallestMesh = nullptr;
    for (const auto& entry : entries) {
      const std::string name = std::string(hole) + "-" + Safe(entry.name);
      if (EndsWith(entry.name, ".json")) {
        // A record serves two targets, so it is written twice under the same name in different
        // folders.
        Seed("fuzz_hole_records", name, entry.data);
        Seed("fuzz_json_records", name, entry.data);
        small.push_back(entry);
      } else {
        Seed("fuzz_draco", name, entry.data);
        // The strict comparison keeps the first of several equally small meshes.
        if (!smallestMesh || entry.data.size() < smallestMesh->data.size()) smallestMesh = &entry;
      }
    }
    // One mesh next to the records gives the archive a second kind of entry, and taking the
    // smallest helps it stay under MaxSeedSize. A hole without meshes gets an archive of records
    // alone.
    if (smallestMesh) small.push_back(*smallestMesh);
    // The zip target reads with the password "fuzz".
    for (auto encryption : {Talvik::Tools::ZipEncryption::TraditionalPkware, Talvik::Tools::ZipEncryption::Aes256}) {
      const bool aes = encryption == Talvik::Tools::ZipEncryption::Aes256;
      // The writer needs a path, so the archive is built beside the target folders, read back as
      // bytes and removed. Left there, it would be a stray file among the corpora.
      const fs::path temp = g_out / (std::string(hole) + (aes ? "-aes.zip" : "-pkware.zip"));
      Talvik::Tools::HoleArchiveWriter::Write(temp.string(), small, "fuzz", encryption);
      Seed("fuzz_zip_entry", temp.filename().string(), engine::FileIo::ReadAllBytes(temp));
      fs::remove(temp);
    }
  }
}

// The demo's shots as the host sends them, and again as the record writer writes them.
std::vector<std::string> ShotSeeds(const fs::path& source) {
  // Collects for the later steps the text of each shot file, directly followed by its rewritten
  // form if there is one: three readable files give six texts. Directory order is unspecified, so
  // the numbers that MessageSeeds derives from positions here can differ between machines.
  std::vector<std::string> texts;
  for (const auto& item : fs::directory_iterator(source / "data/demo/shots")) {
    const std::string text = engine::FileIo::ReadAllText(item.path());
    const std::string stem = item.path().stem().string();
    texts.push_back(text);
    std::string written;
    // The key's presence in the raw text picks the record type, and ShotLineSeeds uses the same
    // test to leave putts out. A reader that returns null leaves written empty, so that shot has
    // its original seed but no "-written" one.
    if (text.find("puttDataDTO") != std::string::npos) {
      if (auto putt = Talvik::Shared::FullPuttDataDTO::CreateFromJSON(text)) written = putt->ToJSON();
    } else if (auto launch = Talvik::Shared::FullLaunchDataDTO::CreateFromJSON(text)) {
      written = launch->ToJSON();
    }
    for (const char* target : {"fuzz_shot_records", "fuzz_shot_conditions", "fuzz_json_records"}) {
      Seed(target, stem + ".json", text);
      if (!written.empty()) Seed(target, stem + "-written.json", written);
    }
    if (!written.empty()) texts.push_back(written);
  }
  return texts;
}

// Texts a settings or developer message takes: numbers, switches, areas, sizes, names.
const std::vector<std::string>& SettingTexts() {
  // Position matters as well as content: MessageSeeds puts the index into the seed names, and its
  // object loop takes the even positions only.
  static const std::vector<std::string> texts = {
      "1", "0.5", "true", "Metric", R"({"Top":10,"Bottom":0,"Left":4,"Right":4})",
      R"({"width":1920,"height":1080,"dpi":326})", R"({"AirDensity":1.2,"StimpSpeed":10})"};
  return texts;
}

// Builds inputs in the layout the message targets take apart: selector bytes first, then the text.
// A changed layout in a target has to be followed here, or the seeds reach other handlers than
// meant.
void MessageSeeds(const std::vector<std::string>& shots) {
  // fuzz_settings_messages: a byte picks the handler, the rest is the text.
  Talvik::Shared::SettingsNativeInterface settings;
  // The target takes its first byte modulo this same count, so byte h selects entry h: with 10
  // handlers, byte 3 gives 3 % 10 = 3.
  const std::size_t handlers = settings.Messages()->Entries().size();
  for (std::size_t h = 0; h < handlers; ++h)
    for (std::size_t t = 0; t < SettingTexts().size(); ++t)
      Seed("fuzz_settings_messages", "h" + std::to_string(h) + "-" + std::to_string(t),
           std::string(1, static_cast<char>(h)) + SettingTexts()[t]);
  // fuzz_host_messages: a byte picks the object, one the method, the rest is the text.
  constexpr int ShotDetector = 4;
  // The braces matter in the prefix: they make a string of exactly two characters, zero bytes
  // included. With parentheses the first value would be a repeat count, so (4, 1) would give four
  // bytes of value 1.
  for (int method = 0; method < 4; ++method)
    for (std::size_t t = 0; t < shots.size(); ++t)
      Seed("fuzz_host_messages", "shot" + std::to_string(method) + "-" + std::to_string(t),
           std::string{static_cast<char>(ShotDetector), static_cast<char>(method)} + shots[t]);
  // Steps of two over the seven texts take positions 0, 2, 4 and 6, which makes 4 objects * 16
  // methods * 4 texts = 256 small seeds.
  for (int object = 0; object < 4; ++object)
    for (int method = 0; method < 16; ++method)
      for (std::size_t t = 0; t < SettingTexts().size(); t += 2)
        Seed("fuzz_host_messages", "o" + std::to_string(object) + "m" + std::to_string(method) + "-" + std::to_string(t),
             std::string{static_cast<char>(object), static_cast<char>(method)} + SettingTexts()[t]);
}

// Pictures of each kind libpng writes: colour, grey, with and without alpha, 16-bit, a palette.
void PngSeeds() {
  struct Kind {
    const char* name;
    png_uint_32 format;
  } kinds[] = {{"rgba", PNG_FORMAT_RGBA}, {"rgb", PNG_FORMAT_RGB},         {"gray", PNG_FORMAT_GRAY},
               {"ga", PNG_FORMAT_GA},     {"linear", PNG_FORMAT_LINEAR_RGB_ALPHA}, {"palette", PNG_FORMAT_RGB_COLORMAP}};
  for (const Kind& kind : kinds) {
    // The zeroed structure matters: libpng expects its opaque pointer to be null before a write,
    // and the fields not set below stay at zero.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 5;
    image.height = 3;
    image.format = kind.format;
    const bool palette = (kind.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    // Must be set before the colour map is sized below. Other formats keep zero entries, so their
    // colormap vector is empty and null is passed instead.
    if (palette) image.colormap_entries = 4;
    // The macro accounts for channels and sample width: 5 x 3 pixels take 60 bytes as RGBA, 120 as
    // 16-bit linear RGBA and 15 as palette indices.
    Bytes pixels(PNG_IMAGE_SIZE(image));
    // Palette indices stay in 0 to 3 to match the four colour map entries. The other formats get a
    // pattern that wraps at a byte: i = 7 gives 259, stored as 3.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(palette ? i % 4 : i * 37);
    Bytes colormap(PNG_IMAGE_COLORMAP_SIZE(image));
    for (std::size_t i = 0; i < colormap.size(); ++i) colormap[i] = static_cast<std::uint8_t>(i * 29);
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call then writes into a
    // buffer of that size. A format that fails here is skipped and the others still get their
    // seeds.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, palette ? colormap.data() : nullptr))
      continue;
    Bytes png(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, palette ? colormap.data() : nullptr)) {
      // The second call sets size to the bytes really written, so the buffer is cut to that before
      // it is saved.
      png.resize(size);
      Seed("fuzz_png", std::string(kind.name) + ".png", png);
    }
  }
  engine::Texture2D texture(16, 16);
  Seed("fuzz_png", "texture.png", texture.EncodeToPNG());
}

// Appends the low size bytes of value, least significant first, as RIFF wants them: 22050 (0x5622)
// in 4 bytes becomes 22 56 00 00. size must not exceed 4, the width of the value.
void Put(Bytes& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Builds the body first because the RIFF header in front needs its length. For 17 mono 16-bit
// frames with the extra chunk the body is 28 + 12 + 8 + 34 = 82 bytes and the file 90.
Bytes Wav(int channels, int bits, int frames, bool extraChunk) {
  Bytes body = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // A 16-byte format chunk with format 1, plain PCM. The fields after it must agree: mono 16-bit
  // gives 44100 bytes per second and 2 bytes per frame.
  Put(body, 16, 4);
  Put(body, 1, 2);
  Put(body, static_cast<std::uint32_t>(channels), 2);
  Put(body, 22050, 4);
  Put(body, static_cast<std::uint32_t>(22050 * channels * bits / 8), 4);
  Put(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
  Put(body, static_cast<std::uint32_t>(bits), 2);
  if (extraChunk) {  // an odd-sized chunk before the data, padded to even
    body.insert(body.end(), {'L', 'I', 'S', 'T'});
    Put(body, 3, 4);
    body.insert(body.end(), {'a', 'b', 'c', 0});
  }
  // The calls in WavSeeds give 40, 128 and 34 bytes. These are even, so no pad byte is written
  // after the data; an odd size would need one.
  const auto dataSize = static_cast<std::uint32_t>(frames * channels * bits / 8);
  body.insert(body.end(), {'d', 'a', 't', 'a'});
  Put(body, dataSize, 4);
  for (std::uint32_t i = 0; i < dataSize; ++i) body.push_back(static_cast<std::uint8_t>(i * 13));
  Bytes wav = {'R', 'I', 'F', 'F'};
  // The RIFF size counts "WAVE" and the chunks, but not the 8 bytes of "RIFF" and the size itself.
  Put(wav, static_cast<std::uint32_t>(body.size()), 4);
  wav.insert(wav.end(), body.begin(), body.end());
  return wav;
}

void WavSeeds() {
  Seed("fuzz_wav", "mono8.wav", Wav(1, 8, 40, false));
  Seed("fuzz_wav", "stereo16.wav", Wav(2, 16, 32, false));
  Seed("fuzz_wav", "mono16-list.wav", Wav(1, 16, 17, true));
}

void TeeTableSeeds(const fs::path& source) {
  const std::string table = engine::FileIo::ReadAllText(source / "data/packaged/TeeBoxInfo/teebox_info.csv");
  // The cut may fall in the middle of a line; a shorter table is taken whole.
  Seed("fuzz_teebox_csv", "table.csv", table.substr(0, 4096));
  Seed("fuzz_teebox_csv", "crlf.csv", "900101|1:Black(1),2:Blue(1)\r\n900201|1:Blue(1), 2:White(),3:Red(2)\r\n");
  // The target skips the leading '+' and looks for course 12, which both lines name in different
  // spellings. The repeated name A exercises its check for distinct tee names.
  Seed("fuzz_teebox_csv", "odd.csv", "+12|1:A(9),1:A(1),x:B,3:\n 12 |2:C(\n");
}

}  // namespace

// A cache file as the shot-line cache writes it, and host shot lists made of the demo's shots.
void ShotLineSeeds(const std::vector<std::string>& shots) {
  // Reading and writing the text once puts the seed in the cache's own format; if the reader
  // returns null, no line seed is made.
  if (auto line = Talvik::GameModes::Training::TrainingModeShotLineCache::FromJson(
          R"({"Points":[{"x":0,"y":0.2,"z":0},{"x":1.5,"y":12,"z":80.25},{"x":2,"y":0,"z":160}],"ColorHex":"#FF8000FF"})"))
    Seed("fuzz_shot_line_cache", "line.json", Talvik::GameModes::Training::TrainingModeShotLineCache::ToJson(*line));
  Seed("fuzz_shot_line_cache", "list-keys.json", std::string(R"({"Items":[{"clientShotKey":"A"},{"clientShotKey":"B"}]})"));
  std::string all = "{\"Items\":[";
  for (std::size_t i = 0; i < shots.size(); ++i) {
    if (shots[i].find("puttDataDTO") != std::string::npos) continue;
    // Tests the text built so far, not the index, because putts are skipped: putt, launch A,
    // launch B must give [A,B] without a leading comma.
    if (all.back() != '[') all += ",";
    all += shots[i];
  }
  // Without any launch this is an empty but complete list. A joined list above MaxSeedSize is
  // dropped by Seed.
  Seed("fuzz_shot_line_cache", "list-shots.json", all + "]}");
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds SOURCE_DIR OUT_DIR\n");
    return 1;
  }
  const fs::path source = argv[1];
  g_out = argv[2];
  try {
    // Clears the whole output folder so that seeds from earlier runs do not linger. OUT_DIR must
    // therefore hold nothing else worth keeping.
    fs::remove_all(g_out);
    fs::create_directories(g_out);
    HoleSeeds(source);
    // Has to run before the next two steps, which build their seeds from its texts.
    const std::vector<std::string> shots = ShotSeeds(source);
    MessageSeeds(shots);
    ShotLineSeeds(shots);
    PngSeeds();
    WavSeeds();
    TeeTableSeeds(source);
  } catch (const std::exception& e) {
    // A failure stops the remaining steps and returns 1, with the seeds written so far left in
    // place.
    std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
