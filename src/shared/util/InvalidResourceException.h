#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Talvik::Shared {

// Raised when an archive, file or entry is missing or unreadable; the message
// names the path or the entry. The inner cause, when there is one, is kept.
class InvalidResourceException : public std::runtime_error {
 public:
  explicit InvalidResourceException(const std::string& message) : std::runtime_error(message) {}
  InvalidResourceException(const std::string& message, std::exception_ptr inner)
      : std::runtime_error(message), _inner(std::move(inner)) {}

  const std::exception_ptr& InnerException() const { return _inner; }

 private:
  std::exception_ptr _inner;
};

}  // namespace Talvik::Shared
