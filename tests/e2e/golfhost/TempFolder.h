/*
 * Gives tests an empty folder of their own and helpers to write and read whole files as exact
 * bytes.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace golfhost::test {

// A fresh folder per test under the build tree.
inline std::filesystem::path TempFolder() {
  // Null outside a running test, so call this from a test body.
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  auto path = std::filesystem::path(TALVIK_BINARY_DIR) / "golfhost-tests" / info->test_suite_name() / info->name();
  // Clears what an earlier run of the same test left behind.
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace golfhost::test
