#pragma once

#include <exception>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include "host/KeyFile.h"

namespace golfhost {

// A hole archive that opened but cannot be shown (its records are unusable).
class InspectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `golfhost inspect`: reads a hole archive with the component's own archive, record
// and Draco code (linked in statically; the component itself is never started) and
// prints the records and every entry to out as it goes. Passwords come from keys by
// the url exactly as given and are never printed. Raises what the archive, record
// and Draco code raise, and InspectError.
void InspectHole(const std::string& holeUrl, const std::filesystem::path& packagedDir, const KeyFile& keys,
                 std::ostream& out);

// The message of e followed by those of its inner causes, each after ": ".
std::string InspectErrorText(const std::exception& e);

}  // namespace golfhost
