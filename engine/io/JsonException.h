#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised by the JSON readers for text that is not JSON (with the parser's message) and for
// values that do not fit the record (with the path of the offending value).
class JsonException : public std::runtime_error {
 public:
  explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
