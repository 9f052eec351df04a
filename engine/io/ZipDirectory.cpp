/*
 * Finds and parses the central directory of a zip, and builds the small directory through which
 * one entry is later read. Read searches the end of the source for the end record, follows the
 * zip64 locator when a field is saturated, checks the directory's bounds and walks its bytes with
 * ParseRecord. Every parsed record keeps its raw bytes, which SingleEntryTail later puts in front
 * of newly written end records.
 */
#include "engine/io/ZipDirectory.h"

#include <iconv.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "engine/io/ZipException.h"

namespace engine {

namespace {

constexpr std::uint32_t LocalHeaderSignature = 0x04034b50u;
constexpr std::uint32_t CentralSignature = 0x02014b50u;
constexpr std::uint32_t EndSignature = 0x06054b50u;
constexpr std::uint32_t Zip64EndSignature = 0x06064b50u;
constexpr std::uint32_t Zip64LocatorSignature = 0x07064b50u;
constexpr std::size_t EndSize = 22;
constexpr std::size_t CentralSize = 46;
// The comment length is a 16-bit field, so the end record starts at most 22 + 65535 = 65557 bytes
// before the end.
constexpr std::size_t MaxCommentSize = 0xFFFF;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t U64(const std::uint8_t* p) { return U32(p) | static_cast<std::uint64_t>(U32(p + 4)) << 32; }

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void Put64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  Put32(out, static_cast<std::uint32_t>(v));
  Put32(out, static_cast<std::uint32_t>(v >> 32));
}

[[noreturn]] void Damaged() {
  throw ZipException("Could not open zip archive: the archive is truncated or damaged", ZipError::Damaged);
}

// Gives exactly `length` bytes or throws. The length is compared with what remains after `offset`,
// as adding two declared 64-bit values could wrap and pass the check. It also runs before the
// allocation, so a false length costs no memory.
std::vector<std::uint8_t> ReadRange(const ZipSource& source, std::uint64_t offset, std::uint64_t length) {
  if (offset > source.Size() || length > source.Size() - offset) Damaged();
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (source.ReadAt(offset, bytes.data(), bytes.size()) != bytes.size()) Damaged();
  return bytes;
}

// Strict check, since its answer chooses the name's encoding: overlong forms, surrogates and codes
// above 0x10FFFF fail. C0 80, for example, decodes to 0, below the two-byte minimum of 0x80. Empty
// text passes.
bool IsUtf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t more = 0;
    std::uint32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
      more = 1, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      more = 2, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      more = 3, min = 0x10000;
    } else {
      return false;
    }
    if (text.size() - i <= more) return false;
    // The mask keeps the lead byte's payload bits: 0x1F with one following byte, 0x0F with two,
    // 0x07 with three.
    std::uint32_t code = c & (0x3Fu >> more);
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = code << 6 | (next & 0x3Fu);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

// Legacy names (no UTF-8 flag, not valid UTF-8) are CP437, the zip default.
std::string Cp437ToUtf8(const std::string& raw) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  if (cd == reinterpret_cast<iconv_t>(-1)) return raw;
  // CP437 characters all lie in the Basic Multilingual Plane, so none needs more than three bytes
  // in UTF-8.
  std::string out(raw.size() * 3, '\0');
  char* in = const_cast<char*>(raw.data());
  std::size_t inLeft = raw.size();
  char* to = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return raw;
  out.resize(out.size() - outLeft);
  return out;
}

// The high byte of `madeBy` names the host system, which decides how the attributes are read: 0x10
// is the DOS directory bit, and Unix hosts keep the file mode in the upper 16 bits. A trailing
// slash settles it for any host.
bool IsDirectory(const std::string& name, std::uint16_t madeBy, std::uint32_t attributes) {
  if (!name.empty() && name.back() == '/') return true;
  switch (madeBy >> 8) {
    case 0:   // DOS
    case 11:  // NTFS
    case 14:  // VFAT
      return (attributes & 0x10u) != 0;
    case 3:  // Unix
      return (attributes & 0x10u) != 0 || ((attributes >> 16) & S_IFMT) == S_IFDIR;
    default:
      return false;
  }
}

// Reads one record at `at` of the directory bytes; returns its length.
std::size_t ParseRecord(const std::vector<std::uint8_t>& dir, std::size_t at, ZipDirectoryRecord& out) {
  // `at` is the sum of lengths already checked against `dir`, so this subtraction cannot wrap.
  if (dir.size() - at < CentralSize) Damaged();
  const std::uint8_t* p = dir.data() + at;
  if (U32(p) != CentralSignature) Damaged();
  const std::uint16_t nameLength = U16(p + 28);
  const std::uint16_t extraLength = U16(p + 30);
  const std::uint16_t commentLength = U16(p + 32);
  const std::size_t length = CentralSize + nameLength + extraLength + commentLength;
  if (dir.size() - at < length) Damaged();

  out.flags = U16(p + 8);
  out.method = U16(p + 10);
  out.crc = U32(p + 16);
  std::uint64_t compressed = U32(p + 20);  // read only to keep the zip64 field order
  std::uint64_t size = U32(p + 24);
  std::uint64_t offset = U32(p + 42);
  const std::string raw(reinterpret_cast<const char*>(p + CentralSize), nameLength);
  std::string unicodePath;
  bool hasUnicodePath = false;

  const std::uint8_t* extra = p + CentralSize + nameLength;
  for (std::size_t e = 0; e + 4 <= extraLength;) {
    const std::uint16_t id = U16(extra + e);
    const std::uint16_t dataLength = U16(extra + e + 2);
    const std::uint8_t* data = extra + e + 4;
    // A field that overruns the extra area ends the scan without failing the record; what earlier
    // fields gave is kept.
    if (e + 4 + dataLength > extraLength) break;
    if (id == 0x0001) {
      // Only the fields saturated in the fixed record appear, in this order.
      std::size_t k = 0;
      // With size and offset saturated but not the compressed size, size takes data bytes 0 to 7
      // and offset bytes 8 to 15. Walking past `compressed` without checking it would misplace the
      // offset whenever both are saturated.
      for (std::uint64_t* field : {&size, &compressed, &offset}) {
        if (*field != 0xFFFFFFFFu) continue;
        if (k + 8 > dataLength) Damaged();
        *field = U64(data + k);
        k += 8;
      }
    } else if (id == 0x9901 && dataLength >= 7 && data[2] == 'A' && data[3] == 'E') {
      out.aesVersion = U16(data);
    } else if (id == 0x7075 && dataLength >= 5 && data[0] == 1) {
      const auto crc = static_cast<std::uint32_t>(
          crc32(0, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uInt>(raw.size())));
      // The field carries a CRC of the plain name it was written for. A mismatch means the name
      // has changed since, so the Unicode path no longer belongs to it and is ignored.
      if (crc == U32(data + 1)) {
        unicodePath.assign(reinterpret_cast<const char*>(data + 5), dataLength - 5);
        hasUnicodePath = IsUtf8(unicodePath);
      }
    }
    e += 4 + dataLength;
  }

  // The UTF-8 flag outranks the Unicode path, which in turn outranks the guess that unflagged
  // bytes are UTF-8. Plain ASCII names pass that guess, so CP437 is left for names with high
  // bytes.
  if ((out.flags & 0x800u) != 0 || (!hasUnicodePath && IsUtf8(raw)))
    out.entry.name = raw;
  else if (hasUnicodePath)
    out.entry.name = unicodePath;
  else
    out.entry.name = Cp437ToUtf8(raw);
  out.entry.size = size;
  out.entry.isFile = !IsDirectory(raw, U16(p + 4), U32(p + 38));
  out.localOffset = offset;
  // Copied whole, extra fields included, so that SingleEntryTail can repeat the record with its
  // zip64 and AES data intact.
  out.record.assign(p, p + length);
  return length;
}

}  // namespace

ZipDirectory ZipDirectory::Read(const ZipSource& source) {
  const std::uint64_t size = source.Size();
  const std::size_t tailLength = static_cast<std::size_t>(std::min<std::uint64_t>(size, EndSize + MaxCommentSize));
  const std::vector<std::uint8_t> tail = ReadRange(source, size - tailLength, tailLength);

  std::size_t end = tailLength;  // none found
  // `i` is decremented before the body runs, so a 22-byte tail starts at 1 and tests position 0; a
  // shorter tail tests nothing. Going backwards finds the last end record first.
  for (std::size_t i = tailLength >= EndSize ? tailLength - EndSize + 1 : 0; i-- > 0;) {
    // The comment must fit in the tail too, which rejects many chance matches of the signature.
    // Bytes after the comment are tolerated.
    if (U32(tail.data() + i) == EndSignature && i + EndSize + U16(tail.data() + i + 20) <= tailLength) {
      end = i;
      break;
    }
  }
  if (end == tailLength) {
    // The start of a zip without its end: cut off or damaged, not some other file.
    std::uint8_t head[4] = {};
    if (size >= 4 && source.ReadAt(0, head, 4) == 4 && U32(head) == LocalHeaderSignature) Damaged();
    throw ZipException("Could not open zip archive: Not a zip archive", ZipError::NotAnArchive);
  }

  const std::uint8_t* e = tail.data() + end;
  const std::uint64_t endAt = size - tailLength + end;
  std::uint64_t count = U16(e + 10);
  std::uint64_t dirSize = U32(e + 12);
  std::uint64_t dirOffset = U32(e + 16);
  std::uint64_t dirLimit = endAt;
  if (U16(e + 4) != 0 || U16(e + 6) != 0 || U16(e + 8) != U16(e + 10))
    throw ZipException("Could not open zip archive: split archives are not supported", ZipError::Unsupported);
  // A saturated field only hints at zip64. Without a locator the values stand as they are, so a
  // plain archive of exactly 65535 entries still opens.
  if (count == 0xFFFF || dirSize == 0xFFFFFFFFu || dirOffset == 0xFFFFFFFFu) {
    if (endAt >= 20) {
      const auto locator = ReadRange(source, endAt - 20, 20);
      if (U32(locator.data()) == Zip64LocatorSignature) {
        const std::uint64_t zip64At = U64(locator.data() + 8);
        if (zip64At > endAt - 20) Damaged();
        const auto zip64 = ReadRange(source, zip64At, 56);
        if (U32(zip64.data()) != Zip64EndSignature) Damaged();
        count = U64(zip64.data() + 32);
        dirSize = U64(zip64.data() + 40);
        dirOffset = U64(zip64.data() + 48);
        // The directory must now end before the zip64 end record rather than before the classic
        // one.
        dirLimit = zip64At;
      }
    }
  }
  // Each record takes at least 46 bytes, so a 460-byte directory can declare no more than 10. This
  // also bounds the reserve below by bytes the source really has.
  if (dirOffset > dirLimit || dirSize > dirLimit - dirOffset || count > dirSize / CentralSize)
    Damaged();

  ZipDirectory directory;
  directory.offset = dirOffset;
  const std::vector<std::uint8_t> dir = ReadRange(source, dirOffset, dirSize);
  directory.records.reserve(static_cast<std::size_t>(count));
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    ZipDirectoryRecord record;
    at += ParseRecord(dir, at, record);
    record.entry.index = i;
    // A reader of one entry sees only the bytes before the directory, followed by the new tail, so
    // the local header has to start before `dirOffset`.
    if (record.localOffset >= dirOffset) Damaged();
    directory.records.push_back(std::move(record));
  }
  return directory;
}

// The tail is meant to sit at `offset`, in place of the full directory. The entry data does not
// move, so the local offset inside the copied record stays right.
std::vector<std::uint8_t> ZipDirectory::SingleEntryTail(const ZipDirectoryRecord& record) const {
  std::vector<std::uint8_t> tail = record.record;
  const std::uint64_t dirSize = record.record.size();
  const std::uint64_t endAt = offset + dirSize;
  // Only the offset can outgrow 32 bits, as one record is at most 46 + 3 * 65535 bytes. The value
  // 0xFFFFFFFF itself needs zip64 because it is the saturation mark.
  const bool zip64 = offset >= 0xFFFFFFFFu;
  if (zip64) {
    Put32(tail, Zip64EndSignature);
    // The record's size without its signature and this field: 56 - 12 = 44.
    Put64(tail, 44);
    Put16(tail, 45);
    Put16(tail, 45);
    Put32(tail, 0);
    Put32(tail, 0);
    Put64(tail, 1);
    Put64(tail, 1);
    Put64(tail, dirSize);
    Put64(tail, offset);
    Put32(tail, Zip64LocatorSignature);
    Put32(tail, 0);
    // The zip64 end record starts right after the single directory record, at offset + dirSize.
    Put64(tail, endAt);
    Put32(tail, 1);
  }
  Put32(tail, EndSignature);
  Put16(tail, 0);
  Put16(tail, 0);
  // Saturated values send the reader to the zip64 record for the real ones.
  Put16(tail, zip64 ? 0xFFFF : 1);
  Put16(tail, zip64 ? 0xFFFF : 1);
  Put32(tail, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(dirSize));
  Put32(tail, zip64 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(offset));
  Put16(tail, 0);
  return tail;
}

}  // namespace engine
