#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioMixer;

// One bus of a mixer. Its level is its exposed volume parameter (when it names one)
// times its parent's level.
class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer* mixer, std::string name, AudioMixerGroup* parent, std::string volumeParameter)
      : _mixer(mixer), _name(std::move(name)), _parent(parent), _volumeParameter(std::move(volumeParameter)) {}

  const std::string& name() const { return _name; }
  AudioMixer* audioMixer() const { return _mixer; }
  AudioMixerGroup* parent() const { return _parent; }
  const std::string& volumeParameter() const { return _volumeParameter; }
  // Linear gain of this group through its parents.
  float Gain() const;

 private:
  AudioMixer* _mixer;
  std::string _name;
  AudioMixerGroup* _parent;
  std::string _volumeParameter;
};

// A mixer with named groups and exposed parameters in decibels. A name it does not
// expose reads as 0 and ignores writes.
class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : _name(std::move(name)) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  const std::string& name() const { return _name; }

  void ExposeParameter(const std::string& name, float initialDb = 0.0f) { _parameters[name] = initialDb; }
  bool IsExposed(const std::string& name) const { return _parameters.count(name) != 0; }
  // False (and value 0) for a name that is not exposed.
  bool GetFloat(const std::string& name, float& value) const;
  float GetFloat(const std::string& name) const;
  bool SetFloat(const std::string& name, float value);
  bool ClearFloat(const std::string& name) { return SetFloat(name, 0.0f); }

  // A group under parent (none: a root group); its volume parameter is exposed at 0 dB
  // when not exposed yet.
  AudioMixerGroup* AddGroup(const std::string& name, AudioMixerGroup* parent, const std::string& volumeParameter = {});
  AudioMixerGroup* FindGroup(const std::string& name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return _groups; }

  // Decibels to a linear gain; -80 dB and below is silence.
  static float DbToGain(float db);

 private:
  std::string _name;
  std::map<std::string, float> _parameters;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
};

}  // namespace engine
