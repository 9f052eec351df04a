/*
 * Provides the bytes of an archive from memory, a file or a seekable stream behind one interface.
 * The factories at the end pick the source, whose constructor fixes the size that later reads are
 * checked against. A read starting at or past that size gives zero bytes, and each source has its
 * own way of letting threads read at once.
 */
#include "engine/io/ZipSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

#include "engine/io/ZipException.h"

namespace engine {

namespace {

// The vector is not changed after construction, so pointers from Data stay valid and concurrent
// reads need no lock.
class BytesSource final : public ZipSource {
 public:
  // The size comes from the member, as the parameter has been moved from by then.
  explicit BytesSource(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) { _size = _bytes.size(); }

  const std::uint8_t* Data() const override { return _bytes.data(); }

  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const override {
    if (offset >= _size) return 0;
    // The minimum is taken in 64 bits before narrowing: with 100 bytes, offset 90 and length 64 it
    // gives 10.
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(length, _size - offset));
    std::memcpy(buffer, _bytes.data() + offset, count);
    return count;
  }

 private:
  std::vector<std::uint8_t> _bytes;
};

// pread keeps no shared file position, so handles need no lock.
class FileSource final : public ZipSource {
 public:
  explicit FileSource(const std::string& path) {
    _fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (_fd < 0) Fail(path, errno);
    struct stat st {};
    if (::fstat(_fd, &st) != 0) Fail(path, errno);
    if (!S_ISREG(st.st_mode)) Fail(path, EISDIR);
    _size = static_cast<std::uint64_t>(st.st_size);
  }
  ~FileSource() override {
    if (_fd >= 0) ::close(_fd);
  }

  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const override {
    std::size_t done = 0;
    // pread may return less than asked, so the loop goes on until the request is filled. A zero
    // means the file has shrunk since it was opened, and the caller gets a short count.
    while (done < length && offset + done < _size) {
      const ssize_t got = ::pread(_fd, static_cast<char*>(buffer) + done, length - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) throw ZipException(std::string("Could not read zip archive: ") + std::strerror(errno), ZipError::Io);
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

 private:
  // A constructor that throws never reaches the destructor, so the descriptor is closed here.
  // `error` is a copy of errno taken before close can change it.
  [[noreturn]] void Fail(const std::string& path, int error) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    throw ZipException("Could not open zip archive " + path + ": " + std::strerror(error), ZipError::Io);
  }

  int _fd = -1;
};

class StreamSource final : public ZipSource {
 public:
  explicit StreamSource(std::unique_ptr<std::istream> stream) : _stream(std::move(stream)) {
    if (!_stream || !*_stream) throw ZipException("Could not open zip archive: Read error", ZipError::Io);
    // The size is the position at the end, so offsets count from the stream's beginning, wherever
    // it stood when handed over.
    _stream->seekg(0, std::ios::end);
    const std::streamoff end = _stream->tellg();
    if (!*_stream || end < 0) throw ZipException("Could not open zip archive: Seek error", ZipError::Io);
    _size = static_cast<std::uint64_t>(end);
  }

  std::size_t ReadAt(std::uint64_t offset, void* buffer, std::size_t length) const override {
    if (offset >= _size) return 0;
    length = static_cast<std::size_t>(std::min<std::uint64_t>(length, _size - offset));
    // Seek and read share the stream's one position; another thread between them would make this
    // read return the wrong bytes.
    std::lock_guard lock(_mutex);
    // An earlier failed read leaves failbit set, and seekg would then do nothing.
    _stream->clear();
    _stream->seekg(static_cast<std::streamoff>(offset));
    _stream->read(static_cast<char*>(buffer), static_cast<std::streamsize>(length));
    const std::streamsize got = _stream->gcount();
    // The range was clamped to the size, so getting nothing for a non-empty request is an error,
    // not the end. A partial read is returned as it is.
    if (got <= 0 && length > 0) throw ZipException("Could not read zip archive: Read error", ZipError::Io);
    return static_cast<std::size_t>(got);
  }

 private:
  std::unique_ptr<std::istream> _stream;
  mutable std::mutex _mutex;
};

}  // namespace

std::unique_ptr<ZipSource> ZipSource::FromBytes(std::vector<std::uint8_t> bytes) {
  return std::make_unique<BytesSource>(std::move(bytes));
}

std::unique_ptr<ZipSource> ZipSource::FromFile(const std::string& path) { return std::make_unique<FileSource>(path); }

std::unique_ptr<ZipSource> ZipSource::FromStream(std::unique_ptr<std::istream> stream) {
  return std::make_unique<StreamSource>(std::move(stream));
}

}  // namespace engine
