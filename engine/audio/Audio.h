#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The current audio device and the frame step that levels every source.
class Audio {
 public:
  static AudioDevice& device();
  // Replaces the device (none: the null device); voices of the old one are dropped.
  static void SetDevice(std::unique_ptr<AudioDevice> device);
  // OpenAL output when a device opens, otherwise the null device, silently. True for output.
  static bool InitOutput();
  static bool usesNullDevice();
  // Each source once; installed as a frame hook by InstallFrameHook.
  static void Update(float deltaTime);
  static void InstallFrameHook();
  static std::uint64_t NewVoice();
};

}  // namespace engine
