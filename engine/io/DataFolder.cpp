/*
 * Resolves relative paths against one configurable root folder and does the file work there. Each
 * operation goes through Join, which throws IoException when the root is unset or the path is
 * refused, so SetRoot must come first. Reading and writing are handed to FileIo, while listing,
 * creating and deleting use std::filesystem directly.
 */
#include "engine/io/DataFolder.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/FileIo.h"
#include "engine/io/IoException.h"

namespace engine {

namespace {

std::mutex& RootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}

}  // namespace

void DataFolder::SetRoot(const std::filesystem::path& root) {
  std::lock_guard lock(RootMutex());
  RootPath() = root;
}

// Returns a copy, since a reference would be read after the lock is released, while SetRoot might
// be changing the path.
std::filesystem::path DataFolder::Root() {
  std::lock_guard lock(RootMutex());
  return RootPath();
}

bool DataFolder::IsSet() { return !Root().empty(); }

std::filesystem::path DataFolder::Join(std::string_view relative) {
  // One copy serves both the check and the result, so a SetRoot in between cannot mix two roots.
  const std::filesystem::path root = Root();
  if (root.empty()) throw IoException("The data folder is not set");
  // An empty path means the root itself, which lets ListFiles and Exists work on the top folder.
  if (relative.empty()) return root;
  if (!FileIo::IsContainedRelativePath(relative))
    throw IoException("Refused data folder path: " + std::string(relative));
  return root / std::filesystem::path(std::string(relative));
}

bool DataFolder::Exists(std::string_view relative) {
  try {
    std::error_code error;
    // With an error code, a failed lookup answers false instead of throwing. Join can still throw,
    // and the handler below turns that into a warning and false.
    return std::filesystem::exists(Join(relative), error);
  } catch (const IoException& e) {
    Log::Warning(e.what());
    return false;
  }
}

void DataFolder::CreateDirectory(std::string_view relative) {
  std::error_code error;
  // Creates missing parents as well; a directory that already exists is not an error.
  std::filesystem::create_directories(Join(relative), error);
  if (error) throw IoException("Could not create " + std::string(relative) + ": " + error.message());
}

std::vector<std::string> DataFolder::ListFiles(std::string_view relative) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(Join(relative), error);
  // A folder that is missing or cannot be opened lists as empty, whereas a path refused by Join
  // still throws.
  if (error) return names;
  for (const auto& item : it) {
    std::error_code ignored;
    if (item.is_regular_file(ignored)) names.push_back(item.path().filename().string());
  }
  // Directory iteration has no specified order, so sorting gives callers a repeatable one.
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::uint8_t> DataFolder::ReadAllBytes(std::string_view relative) {
  return FileIo::ReadAllBytes(Join(relative));
}

std::string DataFolder::ReadAllText(std::string_view relative) { return FileIo::ReadAllText(Join(relative)); }

void DataFolder::WriteAllBytes(std::string_view relative, const std::vector<std::uint8_t>& bytes) {
  FileIo::WriteAllBytesAtomic(Join(relative), bytes.data(), bytes.size());
}

void DataFolder::WriteAllText(std::string_view relative, std::string_view text) {
  FileIo::WriteAllBytesAtomic(Join(relative), text.data(), text.size());
}

bool DataFolder::Delete(std::string_view relative) {
  std::error_code error;
  const std::filesystem::path path = Join(relative);
  // A missing file or a directory gives false and nothing is removed; only a failure to remove an
  // existing file throws.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const bool removed = std::filesystem::remove(path, error);
  if (error) throw IoException("Could not delete " + std::string(relative) + ": " + error.message());
  return removed;
}

}  // namespace engine
