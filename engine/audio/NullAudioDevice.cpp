/*
 * Keeps a log of starts and stops and a table of live voices, which stay until Stop because
 * nothing here ends them.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioClip.h"

namespace engine {

void NullAudioDevice::Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float pitch,
                            float gain) {
  const std::string name = clip ? clip->name() : std::string();
  starts.push_back({voice, name, loop, gain});
  live[voice] = {name, loop, gain, pitch};
}

void NullAudioDevice::SetLevel(std::uint64_t voice, float gain, float pitch) {
  auto it = live.find(voice);
  if (it == live.end()) return;
  it->second.gain = gain;
  it->second.pitch = pitch;
}

void NullAudioDevice::Stop(std::uint64_t voice) {
  // Only a live voice is logged, so stopping twice records one stop.
  if (live.erase(voice)) stops.push_back(voice);
}

float NullAudioDevice::GainOf(const std::string& clip) const {
  // Ordered by id, so the lowest matching id wins.
  for (const auto& [id, voice] : live)
    if (voice.clip == clip) return voice.gain;
  return -1.0f;
}

}  // namespace engine
