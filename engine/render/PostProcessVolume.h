#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/render/ShaderPropertySheet.h"

namespace engine {

// A named set of post-processing settings (vignette, grain, colour grading...)
// as shader values by property id; settings assets fill it.
class PostProcessProfile {
 public:
  explicit PostProcessProfile(std::string name = "") : _name(std::move(name)) {}
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  ShaderPropertySheet& settings() { return _settings; }
  const ShaderPropertySheet& settings() const { return _settings; }

 private:
  std::string _name;
  ShaderPropertySheet _settings;
};

// Where a post-processing profile applies: globally or inside the object's bounds,
// blended by weight, higher priority first. The profile is shared; profile() gives
// this volume its own copy.
class PostProcessVolume final : public Behaviour {
  TALVIK_TYPE("UnityEngine.Rendering.PostProcessing.PostProcessVolume")
  TALVIK_REGISTERED(PostProcessVolume)
 public:
  bool isGlobal = true;
  float weight = 1.0f;
  float priority = 0.0f;
  float blendDistance = 0.0f;

  const std::shared_ptr<PostProcessProfile>& sharedProfile() const { return _profile; }
  void SetSharedProfile(std::shared_ptr<PostProcessProfile> profile) {
    _profile = std::move(profile);
    _own = false;
  }
  const std::shared_ptr<PostProcessProfile>& profile() {
    if (!_own) {
      _profile = _profile ? std::make_shared<PostProcessProfile>(*_profile) : std::make_shared<PostProcessProfile>();
      _own = true;
    }
    return _profile;
  }

 private:
  std::shared_ptr<PostProcessProfile> _profile;
  bool _own = false;
};

}  // namespace engine
