#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::FileIo {

// True when `relative` names something inside a root folder: not empty, not
// absolute, no ".." component, no NUL. Anything else could leave the root.
bool IsContainedRelativePath(std::string_view relative);

// Whole-file reads and writes; failures raise IoException naming the path.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
std::string ReadAllText(const std::filesystem::path& path);  // a UTF-8 byte-order mark is dropped
// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so a reader never sees a half-written file. Every output file goes through it.
// A failure (with the system's reason in the IoException) leaves the old file as it was.
void WriteAllBytesAtomic(const std::filesystem::path& path, const void* data, std::size_t size);

// Lines split at "\r\n", "\n" or "\r"; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace engine::FileIo
