#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Where voices sound. Gains arrive final (volume, mixer groups, distance); the device
// only starts, levels and stops voices, and tells when a one-pass voice has ended.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* name() const = 0;
  virtual void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float pitch,
                     float gain) = 0;
  virtual void SetLevel(std::uint64_t voice, float gain, float pitch) = 0;
  virtual void Stop(std::uint64_t voice) = 0;
  // Whether the device itself still plays the voice (the null device never ends one on its own).
  virtual bool IsPlaying(std::uint64_t voice) const = 0;
  virtual bool ReportsEnds() const = 0;
};

}  // namespace engine
