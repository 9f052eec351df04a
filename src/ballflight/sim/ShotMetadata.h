#pragma once

#include <optional>
#include <string>

namespace Talvik::Features::ShotSim {

// The host's keys of the simulated shot, copied from its record (absent when the record had none).
struct ShotMetadata {
  std::optional<std::string> clientShotKey;
  std::optional<std::string> clientSessionKey;
};

}  // namespace Talvik::Features::ShotSim
