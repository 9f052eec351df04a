#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Random access to the bytes of an archive, safe to read from several threads at
// once: every entry handle reads through it at its own position.
class ZipSource {
 public:
  virtual ~ZipSource() = default;

  std::uint64_t Size() const { return _size; }

  // Bytes kept in memory for the life of the source, or null when they must be read.
  virtual const std::uint8_t* Data() const { return nullptr; }

  // Copies up to `length` bytes from `offset`; fewer only at the end. Raises ZipException on a read error.
  virtual std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const = 0;

  static std::unique_ptr<ZipSource> FromBytes(std::vector<std::uint8_t> bytes);
  // Raises ZipException when the file cannot be opened.
  static std::unique_ptr<ZipSource> FromFile(const std::string& path);
  // The stream must be seekable; reads are serialised on it.
  static std::unique_ptr<ZipSource> FromStream(std::unique_ptr<std::istream> stream);

 protected:
  std::uint64_t _size = 0;
};

}  // namespace engine
