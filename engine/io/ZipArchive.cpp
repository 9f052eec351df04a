#include "engine/io/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include "engine/io/SecureWipe.h"

namespace engine {

namespace {

// Entries are read in slices so that a header declaring a large size costs
// memory only for the bytes that actually arrive.
constexpr std::uint64_t ReadSlice = 1024 * 1024;

std::string ErrorText(zip_error_t* error) { return zip_error_strerror(error); }

[[noreturn]] void ThrowZipError(const std::string& context, zip_error_t* error) {
  throw ZipException(context + ": " + ErrorText(error), zip_error_code_zip(error));
}

// A seekable std::istream seen by libzip as a read-only source.
struct StreamSource {
  std::unique_ptr<std::istream> stream;
  std::uint64_t length = 0;
  std::uint64_t position = 0;
  zip_error_t error{};
};

zip_int64_t StreamCallback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
  auto* source = static_cast<StreamSource*>(userdata);
  switch (cmd) {
    case ZIP_SOURCE_OPEN:
      source->position = 0;
      return 0;
    case ZIP_SOURCE_READ: {
      const std::uint64_t wanted = std::min<std::uint64_t>(len, source->length - source->position);
      if (wanted == 0) return 0;
      source->stream->clear();
      source->stream->seekg(static_cast<std::streamoff>(source->position));
      source->stream->read(static_cast<char*>(data), static_cast<std::streamsize>(wanted));
      const std::streamsize got = source->stream->gcount();
      if (got <= 0) {
        zip_error_set(&source->error, ZIP_ER_READ, EIO);
        return -1;
      }
      source->position += static_cast<std::uint64_t>(got);
      return got;
    }
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT: {
      auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &source->error);
      if (st == nullptr) return -1;
      zip_stat_init(st);
      st->size = source->length;
      st->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source->error, data, len);
    case ZIP_SOURCE_FREE:
      return 0;  // the archive's Impl owns the stream
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t offset =
          zip_source_seek_compute_offset(source->position, source->length, data, len, &source->error);
      if (offset < 0) return -1;
      source->position = static_cast<std::uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(source->position);
    case ZIP_SOURCE_ACCEPT_EMPTY:
      return 0;  // an empty stream is not an archive
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                            ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                            ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_ACCEPT_EMPTY,
                                            ZIP_SOURCE_SUPPORTS, -1);
    default:
      zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
      return -1;
  }
}

bool IsDirectoryEntry(zip_t* archive, zip_uint64_t index, const std::string& name) {
  if (!name.empty() && name.back() == '/') return true;
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) return false;
  switch (opsys) {
    case ZIP_OPSYS_DOS:
    case ZIP_OPSYS_WINDOWS_NTFS:
    case ZIP_OPSYS_VFAT:
      return (attributes & 0x10u) != 0;
    case ZIP_OPSYS_UNIX:
      return (attributes & 0x10u) != 0 || ((attributes >> 16) & S_IFMT) == S_IFDIR;
    default:
      return false;
  }
}

// Closes an entry stream on every path out of a read.
struct EntryFile {
  zip_file_t* file;
  ~EntryFile() {
    if (file != nullptr) zip_fclose(file);
  }
};

}  // namespace

// How an entry is stored; checked before libzip opens it, because libzip leaks
// its entry source when it meets a method it cannot read.
struct Methods {
  std::int32_t compression = ZIP_CM_STORE;
  std::uint16_t encryption = ZIP_EM_NONE;
};

struct ZipArchive::Impl {
  zip_t* archive = nullptr;
  std::vector<std::uint8_t> bytes;       // backing store of OpenBytes
  std::unique_ptr<StreamSource> stream;  // backing store of OpenStream
  std::optional<std::string> password;
  std::vector<ZipEntry> entries;
  std::vector<Methods> methods;  // parallel to entries
  std::uint64_t maxEntrySize = DefaultMaxEntrySize;

  ~Impl() {
    SecureWipe(password);
    // Read-only: discarding never writes the archive back.
    if (archive != nullptr) zip_discard(archive);
    if (stream) zip_error_fini(&stream->error);
  }

  void ListEntries() {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0) throw ZipException("Could not list zip entries: " + ErrorText(zip_get_error(archive)),
                                      zip_error_code_zip(zip_get_error(archive)));
    entries.reserve(static_cast<std::size_t>(std::min<zip_int64_t>(count, 1 << 16)));
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      // ENC_GUESS: names flagged UTF-8 or valid as UTF-8 are kept, legacy CP437 names converted.
      if (zip_stat_index(archive, i, ZIP_FL_ENC_GUESS, &st) != 0)
        ThrowZipError("Could not read zip entry " + std::to_string(i), zip_get_error(archive));
      if ((st.valid & ZIP_STAT_NAME) == 0 || (st.valid & ZIP_STAT_SIZE) == 0)
        throw ZipException("Zip entry " + std::to_string(i) + " has no name or size", ZIP_ER_INCONS);
      ZipEntry entry;
      entry.index = i;
      entry.name = st.name;
      entry.size = st.size;
      entry.isFile = !IsDirectoryEntry(archive, i, entry.name);
      entries.push_back(std::move(entry));
      Methods stored;
      if ((st.valid & ZIP_STAT_COMP_METHOD) != 0) stored.compression = st.comp_method;
      if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0) stored.encryption = st.encryption_method;
      methods.push_back(stored);
    }
  }
};

namespace {

// Opens an archive on a source made by the caller (none when making it failed, with the reason
// in error); the source belongs to the archive once it opens.
zip_t* OpenSourceOrThrow(zip_source_t* source, zip_error_t& error) {
  auto fail = [&] {
    const std::string text = ErrorText(&error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    throw ZipException("Could not open zip archive: " + text, code);
  };
  if (source == nullptr) fail();
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    fail();
  }
  zip_error_fini(&error);
  return archive;
}

}  // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
ZipArchive::~ZipArchive() = default;

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  int code = 0;
  impl->archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
  if (impl->archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const std::string text = ErrorText(&error);
    zip_error_fini(&error);
    throw ZipException("Could not open zip archive " + path + ": " + text, code);
  }
  impl->ListEntries();
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::vector<std::uint8_t> bytes) {
  if (bytes.empty()) throw ZipException("Could not open zip archive: Not a zip archive", ZIP_ER_NOZIP);
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
  impl->archive = OpenSourceOrThrow(source, error);
  impl->ListEntries();
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
}

std::unique_ptr<ZipArchive> ZipArchive::OpenStream(std::unique_ptr<std::istream> stream) {
  if (!stream || !*stream) throw ZipException("Could not open zip archive: Read error", ZIP_ER_READ);
  auto impl = std::make_unique<Impl>();
  impl->stream = std::make_unique<StreamSource>();
  zip_error_init(&impl->stream->error);
  impl->stream->stream = std::move(stream);
  std::istream& in = *impl->stream->stream;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (!in || end < 0) throw ZipException("Could not open zip archive: Seek error", ZIP_ER_SEEK);
  impl->stream->length = static_cast<std::uint64_t>(end);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(StreamCallback, impl->stream.get(), &error);
  impl->archive = OpenSourceOrThrow(source, error);
  impl->ListEntries();
  return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(impl)));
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
    throw ZipException("No such zip entry: " + requested.name, ZIP_ER_NOENT);
  // The archive's own record, not the caller's copy, decides how much to read.
  const ZipEntry& entry = _impl->entries[requested.index];
  const std::string context = "Could not read zip entry " + entry.name;
  if (entry.size > _impl->maxEntrySize)
    throw ZipException(context + ": declared size " + std::to_string(entry.size) + " exceeds the limit of " +
                           std::to_string(_impl->maxEntrySize) + " bytes",
                       0);

  const Methods& methods = _impl->methods[requested.index];
  if (!zip_compression_method_supported(methods.compression, 0))
    throw ZipException(context + ": Compression method not supported", ZIP_ER_COMPNOTSUPP);
  if (methods.encryption != ZIP_EM_NONE && !zip_encryption_method_supported(methods.encryption, 0))
    throw ZipException(context + ": Encryption method not supported", ZIP_ER_ENCRNOTSUPP);

  const char* password = _impl->password ? _impl->password->c_str() : nullptr;
  EntryFile file{zip_fopen_index_encrypted(_impl->archive, entry.index, 0, password)};
  if (file.file == nullptr) ThrowZipError(context, zip_get_error(_impl->archive));

  std::vector<std::uint8_t> content;
  std::uint64_t received = 0;
  while (received < entry.size) {
    const std::uint64_t slice = std::min(ReadSlice, entry.size - received);
    content.resize(static_cast<std::size_t>(received + slice));
    const zip_int64_t got = zip_fread(file.file, content.data() + received, slice);
    if (got < 0) ThrowZipError(context, zip_file_get_error(file.file));
    if (got == 0) break;
    received += static_cast<std::uint64_t>(got);
  }
  if (received < entry.size)
    throw ZipException(context + ": ended after " + std::to_string(received) + " of " +
                           std::to_string(entry.size) + " bytes",
                       0);
  content.resize(static_cast<std::size_t>(received));

  // Reading on to the end makes libzip check the CRC, and shows data beyond the declared size.
  std::uint8_t extra = 0;
  const zip_int64_t beyond = zip_fread(file.file, &extra, 1);
  if (beyond < 0) ThrowZipError(context, zip_file_get_error(file.file));
  if (beyond > 0) throw ZipException(context + ": more data than the declared " + std::to_string(entry.size) + " bytes", 0);
  return content;
}

}  // namespace engine
