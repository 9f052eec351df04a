#pragma once
#include <stdexcept>
#include <string>

namespace Talvik::Tools {

// Every failure of the builder: a bad description, an encoder or archive
// error. The message is meant for the person who wrote the description.
class HoleBuildError : public std::runtime_error {
 public:
  explicit HoleBuildError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Talvik::Tools
