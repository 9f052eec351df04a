#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file of the packaged files or the data folder could not be read or written.
class IoException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
