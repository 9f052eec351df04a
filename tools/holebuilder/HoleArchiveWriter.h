#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Talvik::Tools {

struct ArchiveEntry {
  std::string name;
  std::vector<std::uint8_t> data;
};

enum class ZipEncryption { TraditionalPkware, Aes256 };

// Writes a password-protected zip: every entry encrypted and deflated, in the
// given order. The archive appears complete or not at all.
class HoleArchiveWriter {
 public:
  static void Write(const std::string& path, const std::vector<ArchiveEntry>& entries, const std::string& password,
                    ZipEncryption encryption);
};

}  // namespace Talvik::Tools
