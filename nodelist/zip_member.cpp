// The ZIP layout as PKWARE's APPNOTE.TXT gives it: the end of central
// directory record names the central directory, whose file headers name
// each member's local header; a member is stored (method 0) or deflated
// (method 8, raw deflate, unpacked with zlib). A nodelist archive holds one
// small list, so ZIP64 and encryption are refused with a reason.

#include "nodelist/zip_member.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zorblin {

namespace {

// Record signatures, compared with the little-endian 32-bit values read by Long.
constexpr std::uint32_t kEndOfDirectory = 0x06054b50;
constexpr std::uint32_t kDirectoryHeader = 0x02014b50;
constexpr std::uint32_t kLocalHeader = 0x04034b50;
// Fixed parts of the end record, a directory header and a local header; their names, extra fields
// and comments follow.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kDirectoryHeaderSize = 46;
constexpr std::size_t kLocalHeaderSize = 30;
// The end record's comment length is a 16-bit field, so the record lies within the last 22 + 65535
// bytes.
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

// Little-endian reads. Callers must keep at + 1 (Word) or at + 3 (Long) inside bytes.
std::uint16_t Word(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t Long(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Word(bytes, at)) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

// Letter case is folded for ASCII only. An empty start always matches.
bool StartsWithAnyCase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

// Where the member lies in the archive, and how it is packed.
struct MemberPlace {
  std::uint16_t method = kStored;
  std::size_t offset = 0;  // of its first packed byte
  std::size_t packedSize = 0;
};

// Searches backward from the last position where a whole record fits, so the signature nearest the
// end wins. Example: in a 100-byte archive with no comment, the search starts and stops at 78.
std::size_t EndRecordAt(std::string_view bytes) {
  if (bytes.size() < kEndRecordSize) throw std::runtime_error("not a ZIP archive");
  const std::size_t lowest = bytes.size() > kEndRecordSize + kLongestComment
                                 ? bytes.size() - kEndRecordSize - kLongestComment
                                 : 0;
  for (std::size_t at = bytes.size() - kEndRecordSize + 1; at-- > lowest;) {
    if (Long(bytes, at) == kEndOfDirectory) return at;
  }
  throw std::runtime_error("not a ZIP archive");
}

// The central directory's header of the member whose name starts with
// `base` in any letter case, else of the first member.
std::size_t DirectoryHeaderOf(std::string_view bytes, std::string_view base) {
  const std::size_t end = EndRecordAt(bytes);
  // The entry count and the directory offset come from the end record unchecked; the loop checks
  // each header before reading it.
  const std::uint16_t count = Word(bytes, end + 10);
  if (count == 0) throw std::runtime_error("the archive is empty");
  std::size_t at = Long(bytes, end + 16);
  const std::size_t first = at;
  for (std::uint16_t i = 0; i < count; ++i) {
    // The at > size test comes first so that the subtraction after it cannot wrap.
    if (at > bytes.size() || bytes.size() - at < kDirectoryHeaderSize || Long(bytes, at) != kDirectoryHeader) {
      throw std::runtime_error("the archive's directory is damaged");
    }
    const std::size_t nameLength = Word(bytes, at + 28);
    if (bytes.size() - at - kDirectoryHeaderSize < nameLength) {
      throw std::runtime_error("the archive's directory is damaged");
    }
    // Only the start of the name is compared, so a base matches a member named with that base and
    // any extension.
    if (StartsWithAnyCase(bytes.substr(at + kDirectoryHeaderSize, nameLength), base)) return at;
    // The next header follows the fixed part, the name, the extra field (length at 30) and the
    // comment (length at 32).
    at += kDirectoryHeaderSize + nameLength + Word(bytes, at + 30) + Word(bytes, at + 32);
  }
  // When no name matches, the first member is used.
  return first;
}

MemberPlace PlaceOf(std::string_view bytes, std::string_view base) {
  const std::size_t header = DirectoryHeaderOf(bytes, base);
  // Bit 0 of the flags at 8 marks encryption; the method is at 10, the packed size at 20 and the
  // local header's offset at 42.
  if (Word(bytes, header + 8) & 1) throw std::runtime_error("the member is encrypted");
  MemberPlace place;
  place.method = Word(bytes, header + 10);
  place.packedSize = Long(bytes, header + 20);
  const std::size_t local = Long(bytes, header + 42);
  // All-ones values mean the real value is kept in a ZIP64 extra field.
  if (place.packedSize == 0xFFFFFFFF || local == 0xFFFFFFFF) throw std::runtime_error("ZIP64 archives are not read");
  if (local > bytes.size() || bytes.size() - local < kLocalHeaderSize || Long(bytes, local) != kLocalHeader) {
    throw std::runtime_error("the member's header is damaged");
  }
  // The local header's own name and extra lengths (at 26 and 28) are used, as they can differ from
  // the directory's.
  place.offset = local + kLocalHeaderSize + Word(bytes, local + 26) + Word(bytes, local + 28);
  // The offset is tested before the subtraction, so it cannot wrap.
  if (place.offset > bytes.size() || bytes.size() - place.offset < place.packedSize) {
    throw std::runtime_error("the archive is cut short");
  }
  if (place.method != kStored && place.method != kDeflated) {
    throw std::runtime_error("the member is packed by method " + std::to_string(place.method) +
                             ", which is not read (only stored and deflated)");
  }
  return place;
}

class ZipMemberSource final : public ByteSource {
 public:
  // bytes_ is declared before place_, so it holds the moved archive by the time PlaceOf reads it.
  // A stored member needs no zlib stream.
  ZipMemberSource(std::string archive, std::string_view base)
      : bytes_(std::move(archive)), place_(PlaceOf(bytes_, base)) {
    if (place_.method != kDeflated) return;
    // Negative window bits make zlib read raw deflate data with no zlib header, as ZIP stores it.
    if (inflateInit2(&stream_, -MAX_WBITS) != Z_OK) throw std::runtime_error("zlib could not be started");
    inflating_ = true;
    stream_.next_in = reinterpret_cast<Bytef*>(bytes_.data() + place_.offset);
    // The whole packed member is handed to zlib at once; each Read only supplies room for output.
    stream_.avail_in = static_cast<uInt>(place_.packedSize);
  }
  ~ZipMemberSource() override {
    if (inflating_) inflateEnd(&stream_);
  }
  ZipMemberSource(const ZipMemberSource&) = delete;
  ZipMemberSource& operator=(const ZipMemberSource&) = delete;

  std::size_t Read(char* into, std::size_t count) override {
    if (place_.method == kStored) {
      // Stored bytes are copied directly. Once taken_ reaches packedSize, every call returns 0.
      const std::size_t got = std::min(count, place_.packedSize - taken_);
      std::copy_n(bytes_.data() + place_.offset + taken_, got, into);
      taken_ += got;
      return got;
    }
    // After the stream has ended, every call returns 0, which marks the end for the reader.
    if (ended_ || count == 0) return 0;
    stream_.next_out = reinterpret_cast<Bytef*>(into);
    // Output room is capped at 2^30 so it fits zlib's uInt field.
    stream_.avail_out = static_cast<uInt>(std::min<std::size_t>(count, 1U << 30));
    const int result = inflate(&stream_, Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
      ended_ = true;
    } else if (result != Z_OK) {
      throw std::runtime_error("the member cannot be unpacked (" + std::string(stream_.msg ? stream_.msg : "damaged") +
                               ")");
    }
    // The bytes produced are how far next_out moved during this call.
    const std::size_t got = static_cast<std::size_t>(reinterpret_cast<char*>(stream_.next_out) - into);
    // Z_OK with no output means the packed input ran out before the stream's end.
    if (got == 0 && !ended_) throw std::runtime_error("the member is cut short");
    return got;
  }

 private:
  std::string bytes_;
  MemberPlace place_;
  z_stream stream_{};
  bool inflating_ = false;
  bool ended_ = false;
  std::size_t taken_ = 0;
};

}  // namespace

// Throws runtime_error with a reason when the member cannot be found or read, or when zlib cannot
// be started.
std::unique_ptr<ByteSource> OpenZipMember(std::string archive, std::string_view base) {
  return std::make_unique<ZipMemberSource>(std::move(archive), base);
}

}  // namespace zorblin
