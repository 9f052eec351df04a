#pragma once

#include <optional>
#include <string>

namespace engine {

// Overwrites every byte a string owns (its whole capacity) before it is released,
// so a secret does not linger in freed memory. The compiler may not elide it.
void SecureWipe(std::string& text);
void SecureWipe(std::optional<std::string>& text);

}  // namespace engine
