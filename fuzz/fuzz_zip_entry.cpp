// Arbitrary bytes opened as an archive, without and with a password: every
// entry is listed and read under a small cap. Only ZipException may escape the
// archive layer; anything else (or a crash) is a fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/io/ZipArchive.h"
#include "src/shared/util/FileUtil.h"

namespace {

void ReadAll(const std::vector<std::uint8_t>& bytes, const char* password) {
  try {
    auto archive = engine::ZipArchive::OpenBytes(bytes);
    if (password != nullptr) archive->SetPassword(password);
    archive->SetMaxEntrySize(1 << 20);
    for (const engine::ZipEntry& entry : archive->Entries()) {
      try {
        archive->ReadEntry(entry);
      } catch (const engine::ZipException&) {
      }
    }
    Talvik::Shared::FileUtil::ContainsFile(*archive, "hole.json");
  } catch (const engine::ZipException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  ReadAll(bytes, nullptr);
  ReadAll(bytes, "fuzz");
  return 0;
}
