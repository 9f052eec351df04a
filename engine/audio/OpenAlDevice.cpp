/*
 * Plays voices through OpenAL, giving each voice id a source of its own and sharing one buffer
 * among the voices of a clip. Create opens the device and makes its context current, which the
 * later AL calls rely on. Start sets up and plays a source, SetLevel adjusts it, and Stop or the
 * destructor deletes it. SetLevel and Stop ignore an id without a source.
 */
#include "engine/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

struct OpenAlDevice::State {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Buffers are made once per clip and live as long as the device.
  std::map<const AudioClip*, std::pair<std::weak_ptr<const AudioClip>, ALuint>> buffers;
  std::map<std::uint64_t, ALuint> sources;

  ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    // The key is a bare address, which a new clip may reuse after an old one is freed. The expired
    // weak pointer tells the two apart, and the stale buffer is replaced.
    if (it != buffers.end() && !it->second.first.expired()) return it->second.second;
    if (it != buffers.end()) {
      alDeleteBuffers(1, &it->second.second);
      buffers.erase(it);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->data().data(),
                 static_cast<ALsizei>(clip->data().size() * sizeof(std::int16_t)), clip->frequency());
    buffers[clip.get()] = {clip, buffer};
    return buffer;
  }
};

std::unique_ptr<OpenAlDevice> OpenAlDevice::Create() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->device = device;
  state->context = context;
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(state)));
}

OpenAlDevice::OpenAlDevice(std::unique_ptr<State> state) : _state(std::move(state)) {}

OpenAlDevice::~OpenAlDevice() {
  // Sources go first, because OpenAL refuses to delete a buffer still attached to one. The context
  // must stay current until both are gone.
  for (auto& [voice, source] : _state->sources) alDeleteSources(1, &source);
  for (auto& [clip, entry] : _state->buffers) alDeleteBuffers(1, &entry.second);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(_state->context);
  alcCloseDevice(_state->device);
}

void OpenAlDevice::Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float pitch,
                         float gain) {
  Stop(voice);
  // No source is made, so IsPlaying reads false and a non-looping AudioSource ends the voice on
  // its next Tick.
  if (!clip || clip->data().empty()) return;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    Log::Warning("Audio: no free OpenAL source for " + clip->name());
    return;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(_state->BufferFor(clip)));
  alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Placed relative to the listener at the default origin, so OpenAL adds no distance loss to a
  // gain that already includes it.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_GAIN, gain);
  // OpenAL needs a pitch above zero, so zero and negative values play at 0.01.
  alSourcef(source, AL_PITCH, pitch > 0.01f ? pitch : 0.01f);
  alSourcePlay(source);
  _state->sources[voice] = source;
}

void OpenAlDevice::SetLevel(std::uint64_t voice, float gain, float pitch) {
  auto it = _state->sources.find(voice);
  if (it == _state->sources.end()) return;
  alSourcef(it->second, AL_GAIN, gain);
  alSourcef(it->second, AL_PITCH, pitch > 0.01f ? pitch : 0.01f);
}

void OpenAlDevice::Stop(std::uint64_t voice) {
  auto it = _state->sources.find(voice);
  if (it == _state->sources.end()) return;
  alSourceStop(it->second);
  alDeleteSources(1, &it->second);
  _state->sources.erase(it);
}

bool OpenAlDevice::IsPlaying(std::uint64_t voice) const {
  auto it = _state->sources.find(voice);
  if (it == _state->sources.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(it->second, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace engine
