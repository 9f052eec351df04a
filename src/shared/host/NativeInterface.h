#pragma once

#include "engine/core/Component.h"

namespace Talvik::Shared {

// Owns the named host message objects "TrainingMode", "ClubTrack" and "Dev", keeps them
// across scene changes, and tells the host on its first frame that messages can be sent.
class NativeInterface : public engine::Behaviour {
  TALVIK_TYPE("Talvik.Shared.NativeInterface")
 public:
  static constexpr const char* TrainingModeResource = "NativeInterface/TrainingModeInterface";
  static constexpr const char* ClubTrackResource = "NativeInterface/ClubTrackInterface";
  static constexpr const char* DevResource = "NativeInterface/DevInterface";

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace Talvik::Shared
