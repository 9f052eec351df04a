// Arbitrary bytes as a sound file. A clip that reads has one or two channels, a frequency,
// and whole frames; anything else is refused (logged) without a clip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::LogCapture quiet;  // the refusals are not the finding
  quiet.Clear();
  const auto clip = engine::AudioClip::FromWav("fuzz.wav", std::span<const std::uint8_t>(data, size));
  if (clip && (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() <= 0 || clip->samples() < 0 ||
               !(clip->length() >= 0)))
    std::abort();
  return 0;
}
