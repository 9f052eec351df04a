/*
 * Works out the linear gain of mixer groups from decibel parameters that the mixer stores by name.
 * A group keeps only its parameter's name and looks the value up on each Gain call, so SetFloat
 * takes effect at the next query.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

float AudioMixerGroup::Gain() const {
  // With -20 dB on this group and on its parent, the result is 0.1 * 0.1 = 0.01.
  float gain = _volumeParameter.empty() ? 1.0f : AudioMixer::DbToGain(_mixer->GetFloat(_volumeParameter));
  return _parent ? gain * _parent->Gain() : gain;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = _parameters.find(name);
  value = it == _parameters.end() ? 0.0f : it->second;
  return it != _parameters.end();
}

float AudioMixer::GetFloat(const std::string& name) const {
  float value = 0.0f;
  GetFloat(name, value);
  return value;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = _parameters.find(name);
  if (it == _parameters.end() || !std::isfinite(value)) return false;
  it->second = value;
  return true;
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent,
                                      const std::string& volumeParameter) {
  if (!volumeParameter.empty() && !IsExposed(volumeParameter)) ExposeParameter(volumeParameter);
  // Held by pointer, so groups handed out stay valid as the vector grows.
  _groups.push_back(std::make_unique<AudioMixerGroup>(this, name, parent, volumeParameter));
  return _groups.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& name) const {
  for (const auto& group : _groups)
    if (group->name() == name) return group.get();
  return nullptr;
}

float AudioMixer::DbToGain(float db) {
  // Written as a negation so that NaN gives silence too.
  if (!(db > -80.0f)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
