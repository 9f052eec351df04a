#include "engine/io/FileIo.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/IoException.h"

namespace engine::FileIo {

bool IsContainedRelativePath(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  if (relative.find('\0') != std::string_view::npos) return false;
  // Backslashes separate components on some hosts, so both count here.
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    if (relative.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
  std::error_code ignored;
  // A directory opens as a stream on some systems; it is not a file to read.
  if (std::filesystem::is_directory(path, ignored)) throw IoException("Not a file: " + path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw IoException("Could not open " + path.string() + ": " + std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  char buffer[64 * 1024];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) throw IoException("Could not read " + path.string());
  return bytes;
}

std::string ReadAllText(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  std::size_t skip = 0;
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

namespace {

// The system's own words for the last failure, in the error the caller logs.
[[noreturn]] void FailWrite(const std::filesystem::path& path, int error) {
  throw IoException("Could not write " + path.string() + ": " + std::strerror(error));
}

}  // namespace

void WriteAllBytesAtomic(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::random_device random;
  // Named apart from the file, so a file name at the file system's length limit still fits.
  const std::filesystem::path temp = path.parent_path() / (".tmp" + std::to_string(random()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) FailWrite(path, errno);
  // Whatever fails, the temporary goes and the old file stays as it was.
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temp.c_str());
    FailWrite(path, error);
  };
  const auto* bytes = static_cast<const char*>(data);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t written = ::write(fd, bytes, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
  // On disk before the rename, so a crash leaves the old file or the new one, never an empty one.
  if (::fsync(fd) != 0) abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FailWrite(path, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    FailWrite(path, error);
  }
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace engine::FileIo
