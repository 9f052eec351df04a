/*
 * Finds hole archive passwords, either from the host or from a JSON map in a local folder. The
 * local path strips the folder from the URL, reads the map and looks up what is left. The folder
 * comes from the environment unless an override is set.
 */
#include "src/shared/host/HoleMapDecryption.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "engine/io/FileIo.h"
#include "engine/io/JsonReader.h"
#include "engine/io/SecureWipe.h"
#include "src/shared/host/DecryptionPlugin.h"
#include "src/shared/host/HoleMapKey.h"

namespace Talvik::Shared {
namespace {

// With HOME=/home/user and no XDG_DOCUMENTS_DIR the result is /home/user/Documents; with neither
// set it is empty, and the download folder becomes the relative path "KWP".
std::string DocumentsFolder() {
  const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
  if (documents != nullptr && *documents != '\0') return documents;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return (std::filesystem::path(home) / "Documents").string();
  return {};
}

std::optional<std::string>& FolderOverride() {
  static std::optional<std::string> folder;
  return folder;
}

std::string RemoveAll(std::string text, const std::string& part) {
  // An empty part would match at the same place forever.
  if (part.empty()) return text;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
  return text;
}

// The file text and every password read from it are wiped on every way out.
struct KeyMapBuffers {
  std::string text;
  std::map<std::string, HoleMapKey> keys;
  ~KeyMapBuffers() {
    engine::SecureWipe(text);
    for (auto& [name, key] : keys) engine::SecureWipe(key.decryptionKey);
  }
};

}  // namespace

const std::string& HoleMapDecryption::LocalHolesDownloadFolder() {
  static const std::string folder = (std::filesystem::path(DocumentsFolder()) / LocalFolderName).string();
  // Setting or clearing the override changes what an earlier returned reference points to, so do
  // not keep it.
  return FolderOverride() ? *FolderOverride() : folder;
}

void HoleMapDecryption::SetLocalHolesDownloadFolder(std::string folder) {
  if (folder.empty()) {
    FolderOverride().reset();
  } else {
    FolderOverride() = std::move(folder);
  }
}

SecretString HoleMapDecryption::GetHoleMapDecryptionKey(const std::string& holeUrl) {
  return DecryptionPlugin::DecryptionKey(holeUrl);
}

SecretString HoleMapDecryption::GetLocalDecryptionKey(const std::string& holeUrl) {
  const std::string& folder = LocalHolesDownloadFolder();
  const std::filesystem::path mapFile = std::filesystem::path(folder) / HoleUrlMapFile;
  // With folder /docs/KWP, the URL /docs/KWP/a/1.zip becomes "/a/1.zip", leading slash included.
  const std::string lookupKey = RemoveAll(holeUrl, folder);

  std::error_code error;
  // This overload answers false when the check itself fails, rather than throwing.
  if (!std::filesystem::exists(mapFile, error)) return SecretString();

  KeyMapBuffers buffers;
  buffers.text = engine::FileIo::ReadAllText(mapFile);
  // A file holding only null has no entries to find.
  if (!engine::JsonReader::ReadInto(buffers.text, buffers.keys)) return SecretString();
  auto entry = buffers.keys.find(lookupKey);
  if (entry == buffers.keys.end() || !entry->second.decryptionKey) return SecretString();
  // The result is built before buffers is destroyed and wiped.
  return SecretString(*entry->second.decryptionKey);
}

}  // namespace Talvik::Shared
