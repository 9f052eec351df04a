#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/KeyFile.h"

namespace golfhost {

// A hole that does not load or a record that cannot be simulated.
class SimulateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SimulateRequest {
  std::string holeUrl;
  std::filesystem::path shotFile;
  std::optional<std::pair<float, float>> ball;    // world (x, z); else the first tee box
  std::optional<std::pair<float, float>> target;  // world (x, z); else the active pin
  std::optional<std::filesystem::path> trajectory;
};

// Loads the hole through the component's load sequence, simulates the record as the range
// modes do and writes the record JSON, results filled, exactly as it is posted. Throws
// SimulateError; the component's log lines go to `log`.
void SimulateShot(const SimulateRequest& request, const std::filesystem::path& packagedDir, const KeyFile& keys,
                  std::ostream& out, std::ostream& log);

}  // namespace golfhost
