#pragma once

#include <string>

#include "src/shared/util/SecretString.h"

namespace Talvik::Shared {

// Passwords of hole archives. The hole loader asks the host each time it opens an archive;
// the local key map in the documents folder is a second source that no loader uses.
class HoleMapDecryption {
 public:
  static constexpr const char* HoleUrlMapFile = "HoleUrlMap.json";
  static constexpr const char* LocalFolderName = "KWP";

  // The user's documents folder joined with "KWP", fixed on first use.
  static const std::string& LocalHolesDownloadFolder();
  // Replaces that folder (hosts and tests that keep their files elsewhere); empty text goes
  // back to the documents folder.
  static void SetLocalHolesDownloadFolder(std::string folder);

  // The host's password for the archive at holeUrl, asked anew on every call; absent means
  // no password. Host failures reach the caller.
  static SecretString GetHoleMapDecryptionKey(const std::string& holeUrl);

  // The password that the local key map file holds for holeUrl (with the download folder's
  // text removed from it; names match exactly); absent when the file or the entry is
  // missing. The file is read on every call. Text that is not JSON, or a value of the wrong
  // kind, raises engine::JsonException; an unreadable file raises engine::IoException.
  static SecretString GetLocalDecryptionKey(const std::string& holeUrl);
};

}  // namespace Talvik::Shared
