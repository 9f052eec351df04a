/*
 * Maps relative paths to files below one process-wide root and reads them through FileIo or a
 * stream. Lookups go through Resolve, which copies the root under the mutex and checks the path,
 * so no lock is held during file access. ResolveExisting turns a refused or missing file into an
 * exception for the reading calls, while Exists answers false. Initialise has to run first, since
 * without a root Resolve gives an empty path.
 */
#include "engine/io/PackagedFiles.h"

#include <fstream>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/IoException.h"

namespace engine {

namespace {

// A function-local static is built on first use, so it is ready even when called during static
// initialisation elsewhere.
std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

void PackagedFiles::Initialise(const std::filesystem::path& root) {
  std::lock_guard lock(RootMutex());
  std::filesystem::path& current = RootPath();
  if (!current.empty()) {
    if (current != root) Log::Warning("Packaged files already initialised at " + current.string());
    return;
  }
  // An empty stored path means "not initialised", so an empty argument is stored as "." to count
  // as set.
  current = root.empty() ? std::filesystem::path(".") : root;
}

bool PackagedFiles::IsInitialised() {
  std::lock_guard lock(RootMutex());
  return !RootPath().empty();
}

std::filesystem::path PackagedFiles::Root() {
  std::lock_guard lock(RootMutex());
  return RootPath();
}

void PackagedFiles::Shutdown() {
  std::lock_guard lock(RootMutex());
  RootPath().clear();
}

std::filesystem::path PackagedFiles::Resolve(std::string_view path) {
  // Root takes the mutex itself, and the mutex is not recursive, so this must not be called with
  // the lock held.
  const std::filesystem::path root = Root();
  if (root.empty()) {
    Log::Warning("Packaged files are not initialised");
    return {};
  }
  if (!FileIo::IsContainedRelativePath(path)) {
    Log::Warning("Refused packaged file path outside the packaged files: " + std::string(path));
    return {};
  }
  return root / std::filesystem::path(std::string(path));
}

bool PackagedFiles::Exists(std::string_view path) {
  const std::filesystem::path full = Resolve(path);
  // The error_code overload makes a failed file query read as false instead of throwing a
  // filesystem error.
  std::error_code error;
  return !full.empty() && std::filesystem::is_regular_file(full, error);
}

std::filesystem::path PackagedFiles::ResolveExisting(std::string_view path) {
  const std::filesystem::path full = Resolve(path);
  std::error_code error;
  if (full.empty() || !std::filesystem::is_regular_file(full, error))
    throw IoException("Packaged file does not exist: " + std::string(path));
  return full;
}

std::unique_ptr<std::istream> PackagedFiles::Open(std::string_view path) {
  auto stream = std::make_unique<std::ifstream>(ResolveExisting(path), std::ios::binary);
  // The file can still vanish or deny access after the existence check, so opening is checked
  // separately.
  if (!stream->is_open()) throw IoException("Could not open packaged file: " + std::string(path));
  return stream;
}

std::vector<std::uint8_t> PackagedFiles::ReadAllBytes(std::string_view path) {
  return FileIo::ReadAllBytes(ResolveExisting(path));
}

std::string PackagedFiles::ReadAllText(std::string_view path) {
  return FileIo::ReadAllText(ResolveExisting(path));
}

std::vector<std::string> PackagedFiles::ReadAllLines(std::string_view path) {
  return FileIo::SplitLines(ReadAllText(path));
}

}  // namespace engine
