#include "tools/holebuilder/HoleArchiveWriter.h"

#include <zip.h>

#include "tools/holebuilder/HoleBuildError.h"

namespace Talvik::Tools {

namespace {

std::uint16_t Method(ZipEncryption encryption) {
  return encryption == ZipEncryption::Aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE;
}

const char* MethodName(ZipEncryption encryption) {
  return encryption == ZipEncryption::Aes256 ? "AES-256" : "traditional PKWARE";
}

[[noreturn]] void FailWith(zip_t* archive, const std::string& what) {
  const std::string reason = zip_strerror(archive);
  zip_discard(archive);
  throw HoleBuildError(what + ": " + reason);
}

}  // namespace

void HoleArchiveWriter::Write(const std::string& path, const std::vector<ArchiveEntry>& entries,
                              const std::string& password, ZipEncryption encryption) {
  if (password.empty()) throw HoleBuildError("the archive password must not be empty");
  const std::uint16_t method = Method(encryption);
  if (!zip_encryption_method_supported(method, 1)) {
    throw HoleBuildError(std::string("this libzip cannot encrypt with ") + MethodName(encryption));
  }

  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, error);
    const std::string reason = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    throw HoleBuildError("cannot create " + path + ": " + reason);
  }
  // libzip reads the entry buffers only in zip_close; `entries` outlives it.
  for (const ArchiveEntry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    if (source == nullptr) FailWith(archive, "cannot add " + entry.name);
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      FailWith(archive, "cannot add " + entry.name);
    }
    // No zip_file_set_mtime: with traditional PKWARE encryption libzip 1.7
    // derives the password check byte from the source's own time, and a
    // changed time stamp makes every reader reject the password.
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_file_set_encryption(archive, i, method, password.c_str()) != 0)
      FailWith(archive, "cannot encrypt " + entry.name);
    // The fastest deflate level is also the smallest on the float-heavy
    // Draco entries, and some ten times faster than the default.
    if (zip_set_file_compression(archive, i, ZIP_CM_DEFLATE, 1) != 0)
      FailWith(archive, "cannot compress " + entry.name);
  }
  if (zip_close(archive) != 0) FailWith(archive, "cannot write " + path);
}

}  // namespace Talvik::Tools
