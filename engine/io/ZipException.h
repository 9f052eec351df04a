#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// What went wrong in the zip reader, for callers that react to it.
enum class ZipError {
  NotAnArchive,    // no zip structure at all
  Damaged,         // a zip whose directory is truncated or inconsistent
  Io,              // the file or stream could not be read
  NoPassword,      // an encrypted entry and no password set
  WrongPassword,
  BadData,         // CRC, authentication code or compressed data wrong
  Unsupported,     // compression or encryption method this reader cannot read
  TooLarge,        // declared size above the reader's limit
  SizeMismatch,    // the data is shorter or longer than declared
  NoEntry,
};

// An error of the zip reader: wrong or missing password, CRC or authentication
// failure, corrupt archive or entry, an entry larger than allowed or shorter than
// declared. The message names the archive or the entry; it never holds a password.
class ZipException : public std::runtime_error {
 public:
  ZipException(const std::string& message, ZipError kind) : std::runtime_error(message), _kind(kind) {}

  ZipError Kind() const { return _kind; }

 private:
  ZipError _kind;
};

}  // namespace engine
