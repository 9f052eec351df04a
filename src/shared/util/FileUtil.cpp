/*
 * Opens files by address, and finds and reads entries of an opened zip archive. An address with
 * the assets prefix goes to the packaged-file reader without that prefix; other text is taken as a
 * plain path. ReadFile looks the entry up by name, then prefers bytes that EntryPrefetch has read
 * ahead over reading the archive itself.
 */
#include "src/shared/util/FileUtil.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/io/PackagedFiles.h"
#include "src/shared/util/EntryPrefetch.h"
#include "src/shared/util/InvalidResourceException.h"

namespace Talvik::Shared {

bool FileUtil::_packagedFileReaderInitialised = false;

namespace {

std::unique_ptr<std::istream> OpenPlainFile(const std::string& path) {
  auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!stream->is_open()) throw std::runtime_error(std::strerror(errno));
  return stream;
}

}  // namespace

std::unique_ptr<std::istream> FileUtil::GetFileStream(const std::string& fileUrl) {
  // Searching backwards from position 0 can match only at the start, so the prefix further inside
  // a path does not count.
  const bool packaged = fileUrl.rfind(AssetsPrefix, 0) == 0;
  const std::string path = packaged ? GetPath(fileUrl) : fileUrl;

  if (packaged) {
    // The host names the packaged root at start-up; this only records first use.
    if (!_packagedFileReaderInitialised) _packagedFileReaderInitialised = true;
    if (!engine::PackagedFiles::Exists(path)) throw InvalidResourceException("File does not exist:" + path);
  } else {
    std::error_code error;
    // With the error code argument a failed query does not throw; it counts as a missing file, as
    // does a directory.
    if (!std::filesystem::is_regular_file(path, error)) throw InvalidResourceException("File does not exist:" + path);
  }

  try {
    return packaged ? engine::PackagedFiles::Open(path) : OpenPlainFile(path);
  } catch (...) {
    // The cause is kept as the inner exception, which ExceptionText appends to its text.
    throw InvalidResourceException("Could not open file for read: " + path, std::current_exception());
  }
}

std::string FileUtil::GetPath(const std::string& url) {
  const std::size_t marker = url.find("://");
  if (marker == std::string::npos) return url;
  return url.substr(marker + 3);
}

const engine::ZipEntry* FileUtil::FindEntry(const engine::ZipArchive& zipFile, const std::string& name) {
  for (const engine::ZipEntry& entry : zipFile.Entries()) {
    if (!entry.isFile) continue;
    const std::size_t slash = entry.name.rfind('/');
    const std::string_view lastPiece =
        slash == std::string::npos ? std::string_view(entry.name) : std::string_view(entry.name).substr(slash + 1);
    // For "a/b/x.json" the piece compared is "x.json", so a name that contains a slash never
    // matches.
    if (lastPiece == name) return &entry;
  }
  return nullptr;
}

bool FileUtil::ContainsFile(const engine::ZipArchive& zipFile, const std::string& name) {
  return FindEntry(zipFile, name) != nullptr;
}

std::vector<std::uint8_t> FileUtil::ReadFile(const engine::ZipArchive& zipFile, const std::string& fileName) {
  const engine::ZipEntry* entry = FindEntry(zipFile, fileName);
  if (entry == nullptr) throw InvalidResourceException("Could not find file in zip archive: " + fileName);
  // Taking uses the bytes up: a second ReadFile of the same entry reads the archive directly.
  if (auto ahead = EntryPrefetch::Take(zipFile, *entry)) return std::move(*ahead);
  return zipFile.ReadEntry(*entry);
}

bool FileUtil::IsPackagedFileReaderInitialised() { return _packagedFileReaderInitialised; }

}  // namespace Talvik::Shared
