#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// An error of the zip reader: wrong or missing password, CRC failure, corrupt
// archive or entry, an entry larger than allowed or shorter than declared.
// The message comes from libzip or names the entry; it never holds a password.
class ZipException : public std::runtime_error {
 public:
  ZipException(const std::string& message, int code) : std::runtime_error(message), _code(code) {}

  // libzip's error code (ZIP_ER_*), 0 for errors found by this layer.
  int Code() const { return _code; }

 private:
  int _code;
};

}  // namespace engine
