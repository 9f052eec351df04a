/*
 * Declares an AudioDevice backed by OpenAL, with the AL handles kept in State so that users of the
 * header need no AL headers.
 */
#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Real output through OpenAL Soft. Create gives none when no output device opens.
class OpenAlDevice final : public AudioDevice {
 public:
  static std::unique_ptr<OpenAlDevice> Create();
  ~OpenAlDevice() override;

  const char* name() const override { return "openal"; }
  void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float pitch,
             float gain) override;
  void SetLevel(std::uint64_t voice, float gain, float pitch) override;
  void Stop(std::uint64_t voice) override;
  bool IsPlaying(std::uint64_t voice) const override;
  // Makes AudioSource::Tick ask IsPlaying for a voice's end instead of timing it.
  bool ReportsEnds() const override { return true; }

 private:
  struct State;
  explicit OpenAlDevice(std::unique_ptr<State> state);
  std::unique_ptr<State> _state;
};

}  // namespace engine
