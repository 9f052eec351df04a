#pragma once

#include <cstdint>
#include <string>

namespace engine {

// One entry of an opened archive, as its central directory declares it.
struct ZipEntry {
  std::uint64_t index = 0;  // position in the central directory
  std::string name;         // UTF-8
  bool isFile = true;       // false for directory entries
  std::uint64_t size = 0;   // declared uncompressed size
};

}  // namespace engine
