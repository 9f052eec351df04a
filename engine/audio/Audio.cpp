/*
 * Keeps the one audio device the program plays through, a silent one until InitOutput or SetDevice
 * replaces it. Each frame the installed hook calls Update, which ticks the enabled sources, and
 * they send their voices to device().
 */
#include "engine/audio/Audio.h"

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
  std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
  std::uint64_t nextVoice = 1;
  int hook = -1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

// Never null, because each path that sets the device falls back to a NullAudioDevice. The
// reference dies when the device is replaced, so fetch it anew rather than keep it.
AudioDevice& Audio::device() { return *S().device; }

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  S().device = device ? std::move(device) : std::make_unique<NullAudioDevice>();
}

bool Audio::InitOutput() {
  if (auto openal = OpenAlDevice::Create()) {
    S().device = std::move(openal);
    Log::Info("Audio: output through OpenAL");
    return true;
  }
  S().device = std::make_unique<NullAudioDevice>();
  return false;
}

bool Audio::usesNullDevice() { return dynamic_cast<NullAudioDevice*>(S().device.get()) != nullptr; }

void Audio::Update(float deltaTime) {
  // Copied: a source may stop and so leave the registry while ticking.
  std::vector<AudioSource*> sources(Registry<AudioSource>::Enabled().begin(), Registry<AudioSource>::Enabled().end());
  for (AudioSource* source : sources) source->Tick(deltaTime);
}

void Audio::InstallFrameHook() {
  if (S().hook >= 0) return;
  S().hook = Runtime::AddPhaseHook(Runtime::Phase::LateUpdate, [] { Update(Time::deltaTime()); }, 100);
}

// Ids count up from 1, which leaves 0 free to mean no voice in AudioSource.
std::uint64_t Audio::NewVoice() { return S().nextVoice++; }

}  // namespace engine
