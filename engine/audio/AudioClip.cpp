/*
 * Turns the bytes of a WAVE file into an AudioClip of 16-bit samples. LoadPackaged reads the file
 * and passes it to FromWav, which walks the chunks in file order, takes the layout from the format
 * chunk and returns at the first data chunk. A refused file is logged and gives a null pointer, so
 * callers must test the result.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <exception>

#include "engine/core/Log.h"
#include "engine/io/PackagedFiles.h"

namespace engine {

namespace {

// Little-endian, as RIFF stores numbers. There is no bounds check, so the caller must know that at
// + 3 is inside.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::shared_ptr<AudioClip> Refuse(const std::string& name, const char* why) {
  Log::Error("Audio clip " + name + " not loaded: " + why);
  return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _channels(channels), _frequency(frequency), _data(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::FromWav(const std::string& name, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Refuse(name, "not a WAVE file");
  int channels = 0, frequency = 0, bits = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the buffer, so the subtraction cannot wrap, whereas
    // body + size might where size_t is 32 bits.
    if (size > bytes.size() - body) return Refuse(name, "chunk runs past the end");
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
      if (size < 16) return Refuse(name, "short format chunk");
      if (U16(bytes, body) != 1) return Refuse(name, "not PCM");
      channels = U16(bytes, body + 2);
      // A rate above the int range turns negative here and is refused below.
      frequency = static_cast<int>(U32(bytes, body + 4));
      bits = U16(bytes, body + 14);
      if (channels < 1 || channels > 2 || frequency <= 0 || frequency > 384000 || (bits != 8 && bits != 16))
        return Refuse(name, "unsupported format");
      haveFormat = true;
    } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
      if (!haveFormat) return Refuse(name, "data before format");
      std::vector<std::int16_t> samples;
      if (bits == 16) {
        samples.resize(size / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
      } else {
        samples.resize(size);
        // Unsigned 8-bit is centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((bytes[body + i] - 128) << 8);
      }
      // Drops a trailing partial frame, so 7 stereo samples become 6.
      samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
      return std::make_shared<AudioClip>(name, channels, frequency, std::move(samples));
    }
    // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26.
    at = body + size + (size & 1u);
  }
  return Refuse(name, "no data chunk");
}

std::shared_ptr<AudioClip> AudioClip::LoadPackaged(const std::string& path) {
  try {
    const std::vector<std::uint8_t> bytes = PackagedFiles::ReadAllBytes(path);
    return FromWav(path, bytes);
  } catch (const std::exception& e) {
    Log::Error("Audio clip " + path + " not loaded: " + e.what());
    return nullptr;
  }
}

}  // namespace engine
