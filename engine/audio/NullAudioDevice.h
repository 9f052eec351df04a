#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays nothing; records what was started, at what level, and what stopped.
class NullAudioDevice final : public AudioDevice {
 public:
  struct Voice {
    std::string clip;
    bool loop = false;
    float gain = 0.0f;
    float pitch = 1.0f;
  };
  struct Start {
    std::uint64_t voice = 0;
    std::string clip;
    bool loop = false;
    float gain = 0.0f;
  };

  const char* name() const override { return "null"; }
  void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float pitch,
             float gain) override;
  void SetLevel(std::uint64_t voice, float gain, float pitch) override;
  void Stop(std::uint64_t voice) override;
  bool IsPlaying(std::uint64_t voice) const override { return live.count(voice) != 0; }
  bool ReportsEnds() const override { return false; }

  // The level of the first live voice of the clip, or -1 when none plays it.
  float GainOf(const std::string& clip) const;

  std::vector<struct Start> starts;
  std::vector<std::uint64_t> stops;
  std::map<std::uint64_t, Voice> live;
};

}  // namespace engine
