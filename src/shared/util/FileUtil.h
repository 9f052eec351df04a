#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/ZipArchive.h"

namespace Talvik::Shared {

// Opens hole archive files (packaged "assets://" addresses or plain paths) and
// reads single entries of an opened archive. Missing files and entries raise
// InvalidResourceException; errors of the zip reader pass through unchanged.
class FileUtil {
 public:
  static constexpr const char* AssetsPrefix = "assets://";

  FileUtil() = delete;

  // A readable stream at the start of the file; the caller owns it.
  static std::unique_ptr<std::istream> GetFileStream(const std::string& fileUrl);
  // The text after the first "://"; the whole text when there is none.
  static std::string GetPath(const std::string& url);
  static std::vector<std::uint8_t> ReadFile(const engine::ZipArchive& zipFile, const std::string& fileName);
  // The first file entry, in central-directory order, whose last '/' piece equals name exactly.
  static const engine::ZipEntry* FindEntry(const engine::ZipArchive& zipFile, const std::string& name);
  static bool ContainsFile(const engine::ZipArchive& zipFile, const std::string& name);

  static bool IsPackagedFileReaderInitialised();

 private:
  static bool _packagedFileReaderInitialised;
};

}  // namespace Talvik::Shared
