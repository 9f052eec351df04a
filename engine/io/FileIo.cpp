#include "engine/io/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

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

void WriteAllBytesAtomic(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::random_device random;
  std::filesystem::path temp = path;
  temp += ".tmp" + std::to_string(random());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) throw IoException("Could not write " + path.string() + ": " + std::strerror(errno));
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      throw IoException("Could not write " + path.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw IoException("Could not write " + path.string() + ": " + error.message());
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
