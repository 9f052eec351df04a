#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: 16-bit PCM samples, interleaved by channel.
class AudioClip {
 public:
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

  // A RIFF/WAVE file of 8- or 16-bit PCM, mono or stereo. Anything else is logged
  // as an error naming the clip and gives none.
  static std::shared_ptr<AudioClip> FromWav(const std::string& name, std::span<const std::uint8_t> bytes);
  // The same from a packaged file (relative to the packaged root).
  static std::shared_ptr<AudioClip> LoadPackaged(const std::string& path);

  const std::string& name() const { return _name; }
  int channels() const { return _channels; }
  int frequency() const { return _frequency; }
  int samples() const { return _channels > 0 ? static_cast<int>(_data.size()) / _channels : 0; }
  float length() const { return _frequency > 0 ? static_cast<float>(samples()) / static_cast<float>(_frequency) : 0.0f; }
  const std::vector<std::int16_t>& data() const { return _data; }

 private:
  std::string _name;
  int _channels;
  int _frequency;
  std::vector<std::int16_t> _data;
};

}  // namespace engine
