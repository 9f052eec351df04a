#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Talvik::Features::HoleMap {

// Gives the password of the hole archive at holeUrl, asked of the host each time an
// archive is opened; none means no password.
using HoleMapPasswordSource = std::function<std::optional<std::string>(const std::string& holeUrl)>;

}  // namespace Talvik::Features::HoleMap
