/*
 * Opens a hole archive, gives it the host's password and turns its two JSON entries into records.
 * UnpackHoleZipFile drives the rest, with a guard object that closes the archive on any way out
 * except success. An unusable record comes back as none, while read errors and malformed JSON are
 * raised to the caller.
 */
#include "src/environment/holemap/HoleMapUtil.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/SecureWipe.h"
#include "src/shared/util/FileUtil.h"

namespace Talvik::Features::HoleMap {

// One source serves every caller of UnpackHoleZipFile, so it has to be set before the first
// archive that needs a password.
HoleMapPasswordSource HoleMapUtil::_passwordSource;

namespace {

std::string EntryText(const engine::ZipArchive& zipFile, const char* name) {
  const std::vector<std::uint8_t> bytes = Shared::FileUtil::ReadFile(zipFile, name);
  return std::string(bytes.begin(), bytes.end());
}

// Closes the archive (wiping its password) unless the unpack got as far as success.
class CloseUnlessKept {
 public:
  // Holds a reference to the caller's pointer, so closing here also empties the caller's zipFile.
  explicit CloseUnlessKept(std::unique_ptr<engine::ZipArchive>& zipFile) : _zipFile(zipFile) {}
  ~CloseUnlessKept() {
    if (!_kept) _zipFile.reset();
  }
  // A copy would have its own _kept flag and could close an archive the original was told to keep.
  CloseUnlessKept(const CloseUnlessKept&) = delete;
  CloseUnlessKept& operator=(const CloseUnlessKept&) = delete;
  void Keep() { _kept = true; }

 private:
  std::unique_ptr<engine::ZipArchive>& _zipFile;
  bool _kept = false;
};

}  // namespace

void HoleMapUtil::SetPasswordSource(HoleMapPasswordSource source) { _passwordSource = std::move(source); }

HoleMapUtil::Records HoleMapUtil::UnpackHoleZipFile(const std::string& holeUrl,
                                                    std::unique_ptr<engine::ZipArchive>& zipFile, bool releaseZip) {
  // A previous archive is never reused under a new url.
  zipFile.reset();
  zipFile = engine::ZipArchive::OpenStream(Shared::FileUtil::GetFileStream(holeUrl));
  // Stands before the password source and the record reads, so an error from either closes the
  // archive.
  CloseUnlessKept guard(zipFile);

  if (_passwordSource) {
    std::optional<std::string> password = _passwordSource(holeUrl);
    if (password) zipFile->SetPassword(std::move(*password));
    // A moved-from string may still hold its characters, so the local one is wiped too.
    engine::SecureWipe(password);
  }

  // The map record is read first because the hole record needs its MapOffset.
  std::optional<HolemapInfo> holemapInfo = LoadHoleMapInfo(*zipFile);
  if (!holemapInfo) return {};
  std::optional<HoleInfo> holeInfo = LoadHoleInfo(*zipFile, holemapInfo->MapOffset);
  if (!holeInfo) return {};

  if (releaseZip) zipFile->ClearPassword();
  guard.Keep();
  return {std::move(holemapInfo), std::move(holeInfo)};
}

std::optional<HolemapInfo> HoleMapUtil::LoadHoleMapInfo(const engine::ZipArchive& zipFile) {
  const std::string json = EntryText(zipFile, HoleMapJson);
  // Only argument errors become none. The entry is read outside the try, so a failed read is
  // raised even if it is an argument error.
  try {
    return HolemapInfo::FromJsonString(json);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string("Failed to load hole data: ") + e.what());
    return std::nullopt;
  }
}

std::optional<HoleInfo> HoleMapUtil::LoadHoleInfo(const engine::ZipArchive& zipFile, const engine::Vector3& mapOffset) {
  const std::string json = EntryText(zipFile, HoleJson);
  try {
    return HoleInfo::FromJsonString(json, mapOffset);
  } catch (const std::invalid_argument& e) {
    engine::Log::Error(std::string("Failed to load hole data: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace Talvik::Features::HoleMap
