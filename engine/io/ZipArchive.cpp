#include "engine/io/ZipArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/io/SecureWipe.h"
#include "engine/io/ZipDirectory.h"
#include "engine/io/ZipSource.h"

namespace engine {

namespace {

// Entries are read in slices so that a header declaring a large size costs
// memory only for the bytes that actually arrive.
constexpr std::uint64_t ReadSlice = 1024 * 1024;
constexpr std::size_t ViewBuffer = 64 * 1024;
constexpr std::uint16_t AesMethod = 99;
constexpr std::uint16_t StrongEncryptionFlag = 0x40;

// What libarchive reads for one entry: the archive's bytes up to its central
// directory, then a directory holding only that entry. Each read has its own view,
// so entries can be read on several threads at once.
struct EntryView {
  const ZipSource* source = nullptr;
  std::uint64_t directoryOffset = 0;
  std::vector<std::uint8_t> tail;
  std::uint64_t size = 0;
  std::uint64_t position = 0;
  std::vector<std::uint8_t> buffer;
};

la_ssize_t ViewRead(struct archive* a, void* user, const void** out) {
  auto* view = static_cast<EntryView*>(user);
  if (view->position >= view->size) return 0;
  if (view->position >= view->directoryOffset) {
    const std::uint64_t at = view->position - view->directoryOffset;
    *out = view->tail.data() + at;
    const std::uint64_t count = view->tail.size() - at;
    view->position += count;
    return static_cast<la_ssize_t>(count);
  }
  const std::uint64_t count = std::min<std::uint64_t>(ViewBuffer, view->directoryOffset - view->position);
  if (const std::uint8_t* data = view->source->Data()) {
    *out = data + view->position;
    view->position += count;
    return static_cast<la_ssize_t>(count);
  }
  if (view->buffer.empty()) view->buffer.resize(ViewBuffer);
  try {
    const std::size_t got = view->source->ReadAt(view->position, view->buffer.data(), static_cast<std::size_t>(count));
    if (got == 0) {
      archive_set_error(a, EIO, "Read error");
      return ARCHIVE_FATAL;
    }
    *out = view->buffer.data();
    view->position += got;
    return static_cast<la_ssize_t>(got);
  } catch (const ZipException& e) {
    archive_set_error(a, EIO, "%s", e.what());
    return ARCHIVE_FATAL;
  }
}

la_int64_t ViewSeek(struct archive*, void* user, la_int64_t offset, int whence) {
  auto* view = static_cast<EntryView*>(user);
  la_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<la_int64_t>(view->position);
  if (whence == SEEK_END) base = static_cast<la_int64_t>(view->size);
  const la_int64_t target = base + offset;
  if (target < 0 || static_cast<std::uint64_t>(target) > view->size) return ARCHIVE_FATAL;
  view->position = static_cast<std::uint64_t>(target);
  return target;
}

la_int64_t ViewSkip(struct archive*, void* user, la_int64_t request) {
  auto* view = static_cast<EntryView*>(user);
  if (request <= 0) return 0;
  const std::uint64_t count = std::min<std::uint64_t>(static_cast<std::uint64_t>(request), view->size - view->position);
  view->position += count;
  return static_cast<la_int64_t>(count);
}

// Releases the reader on every path out of a read; libarchive wipes its copy of the password.
struct Reader {
  struct archive* handle = archive_read_new();
  ~Reader() {
    if (handle != nullptr) archive_read_free(handle);
  }
};

// libarchive tells these apart only in its message (its error number is the same for all).
ZipError KindOf(const std::string& text) {
  if (text.find("assphrase") != std::string::npos) return ZipError::WrongPassword;
  if (text.find("nsupported") != std::string::npos) return ZipError::Unsupported;
  return ZipError::BadData;
}

[[noreturn]] void ThrowReaderError(const std::string& context, struct archive* a) {
  const char* message = archive_error_string(a);
  const std::string text = message != nullptr ? message : "unknown error";
  const ZipError kind = KindOf(text);
  // One wording for a wrong password, whichever encryption the entry uses.
  throw ZipException(context + ": " + (kind == ZipError::WrongPassword ? "Wrong password provided" : text), kind);
}

}  // namespace

struct ZipArchive::Impl {
  std::unique_ptr<ZipSource> source;
  ZipDirectory directory;
  std::vector<ZipEntry> entries;
  std::optional<std::string> password;
  std::uint64_t maxEntrySize = DefaultMaxEntrySize;

  ~Impl() { SecureWipe(password); }

  static std::unique_ptr<Impl> Open(std::unique_ptr<ZipSource> source) {
    auto impl = std::make_unique<Impl>();
    impl->source = std::move(source);
    if (impl->source->Size() == 0) throw ZipException("Could not open zip archive: Not a zip archive", ZipError::NotAnArchive);
    impl->directory = ZipDirectory::Read(*impl->source);
    impl->entries.reserve(impl->directory.records.size());
    for (const ZipDirectoryRecord& record : impl->directory.records) impl->entries.push_back(record.entry);
    return impl;
  }
};

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path) {
  return std::unique_ptr<ZipArchive>(new ZipArchive(Impl::Open(ZipSource::FromFile(path))));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::vector<std::uint8_t> bytes) {
  return std::unique_ptr<ZipArchive>(new ZipArchive(Impl::Open(ZipSource::FromBytes(std::move(bytes)))));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenStream(std::unique_ptr<std::istream> stream) {
  return std::unique_ptr<ZipArchive>(new ZipArchive(Impl::Open(ZipSource::FromStream(std::move(stream)))));
}

void ZipArchive::SetPassword(std::string password) {
  SecureWipe(_impl->password);
  _impl->password.emplace(std::move(password));
  SecureWipe(password);
}

void ZipArchive::ClearPassword() { SecureWipe(_impl->password); }

bool ZipArchive::HasPassword() const { return _impl->password.has_value(); }

const std::vector<ZipEntry>& ZipArchive::Entries() const { return _impl->entries; }

void ZipArchive::SetMaxEntrySize(std::uint64_t bytes) { _impl->maxEntrySize = bytes; }

std::uint64_t ZipArchive::MaxEntrySize() const { return _impl->maxEntrySize; }

std::vector<std::uint8_t> ZipArchive::ReadEntry(const ZipEntry& requested) const {
  if (requested.index >= _impl->entries.size())
    throw ZipException("No such zip entry: " + requested.name, ZipError::NoEntry);
  // The archive's own record, not the caller's copy, decides how much to read.
  const ZipDirectoryRecord& record = _impl->directory.records[requested.index];
  const ZipEntry& entry = record.entry;
  const std::string context = "Could not read zip entry " + entry.name;
  if (entry.size > _impl->maxEntrySize)
    throw ZipException(context + ": declared size " + std::to_string(entry.size) + " exceeds the limit of " +
                           std::to_string(_impl->maxEntrySize) + " bytes",
                       ZipError::TooLarge);
  if ((record.flags & StrongEncryptionFlag) != 0)
    throw ZipException(context + ": Encryption method not supported", ZipError::Unsupported);
  if (record.Encrypted() && !_impl->password)
    throw ZipException(context + ": No password provided", ZipError::NoPassword);

  EntryView view;
  view.source = _impl->source.get();
  view.directoryOffset = _impl->directory.offset;
  view.tail = _impl->directory.SingleEntryTail(record);
  view.size = view.directoryOffset + view.tail.size();

  Reader reader;
  struct archive* a = reader.handle;
  if (a == nullptr) throw ZipException(context + ": out of memory", ZipError::Io);
  archive_read_support_format_zip_seekable(a);
  if (record.Encrypted() && archive_read_add_passphrase(a, _impl->password->c_str()) != ARCHIVE_OK)
    ThrowReaderError(context, a);
  archive_read_set_callback_data(a, &view);
  archive_read_set_read_callback(a, ViewRead);
  archive_read_set_seek_callback(a, ViewSeek);
  archive_read_set_skip_callback(a, ViewSkip);
  if (archive_read_open1(a) != ARCHIVE_OK) ThrowReaderError(context, a);
  struct archive_entry* header = nullptr;
  // A warning here is about the name's conversion to the locale; the directory already has it as UTF-8.
  if (archive_read_next_header(a, &header) < ARCHIVE_WARN) ThrowReaderError(context, a);

  std::vector<std::uint8_t> content;
  std::uint64_t received = 0;
  for (;;) {
    if (received == entry.size) {
      // Reading on to the end makes the reader check the CRC or authentication code, and shows data
      // beyond the declared size.
      std::uint8_t extra = 0;
      const la_ssize_t beyond = archive_read_data(a, &extra, 1);
      if (beyond < 0) ThrowReaderError(context, a);
      if (beyond > 0)
        throw ZipException(context + ": more data than the declared " + std::to_string(entry.size) + " bytes",
                           ZipError::SizeMismatch);
      break;
    }
    const std::uint64_t slice = std::min(ReadSlice, entry.size - received);
    content.resize(static_cast<std::size_t>(received + slice));
    const la_ssize_t got = archive_read_data(a, content.data() + received, static_cast<std::size_t>(slice));
    // Any negative result fails the entry, warnings too: libarchive reports a bad
    // authentication code as a warning after the last bytes.
    if (got < 0) ThrowReaderError(context, a);
    if (got == 0)
      throw ZipException(context + ": ended after " + std::to_string(received) + " of " + std::to_string(entry.size) +
                             " bytes",
                         ZipError::SizeMismatch);
    received += static_cast<std::uint64_t>(got);
  }

  // libarchive checks only the authentication code of AES entries; AE-1 also stores the CRC.
  if (record.method == AesMethod && record.aesVersion != 2) {
    const auto crc = static_cast<std::uint32_t>(crc32_z(0, content.data(), content.size()));
    if (crc != record.crc) throw ZipException(context + ": CRC error", ZipError::BadData);
  }
  return content;
}

}  // namespace engine
