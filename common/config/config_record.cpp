/*
 * Maps the settings record to and from its fixed 565-byte layout, and loads or stores it as
 * ZORBLIN.CFG. RecordWriter and RecordReader address the byte array by offset. Texts are a length
 * byte followed by characters, numbers are little-endian 16-bit words, and addresses are four
 * words. ReadConfig falls back to SetConfigDefaults when the file is absent, unreadable or shorter
 * than a record. WriteConfig encodes the record and hands the whole of it to ReplaceFileWhole.
 */
#include "common/config/config_record.h"

#include <algorithm>

#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// A text field is one length byte plus up to 50 characters, 51 bytes in all, so the five texts
// start at 0, 51, 102, 153 and 204.
constexpr std::size_t kTextMax = 50;
constexpr std::size_t kHubTextMax = 25;
constexpr std::size_t kHubsOffset = 255;
// Each hub takes 60 bytes: an 8-byte address, then two 26-byte texts at +8 and +34. Five hubs span
// bytes 255 to 554, and the own address follows at 555.
constexpr std::size_t kHubSize = 60;
constexpr std::size_t kOwnAddressOffset = 555;
constexpr std::size_t kIndexFormatOffset = 563;
constexpr std::size_t kHubCountOffset = 564;

// The default own address: zone 1, a fixed net and node, point 0.
constexpr FidoAddress kDefaultOwnAddress{1, 1, 1, 0};

class RecordWriter {
 public:
  explicit RecordWriter(ConfigBytes& bytes) : bytes_(bytes) {}
  void Text(std::size_t offset, std::string_view text, std::size_t max) {
    const std::size_t length = std::min(text.size(), max);
    // The length byte holds the cut length, so a longer string is stored as its first max
    // characters.
    bytes_[offset] = static_cast<std::uint8_t>(length);
    std::copy_n(text.begin(), length, bytes_.begin() + static_cast<std::ptrdiff_t>(offset + 1));
  }
  void Word(std::size_t offset, std::uint16_t value) {
    bytes_[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[offset + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void Address(std::size_t offset, const FidoAddress& address) {
    Word(offset, address.zone);
    Word(offset + 2, address.net);
    Word(offset + 4, address.node);
    Word(offset + 6, address.point);
  }

 private:
  ConfigBytes& bytes_;
};

class RecordReader {
 public:
  explicit RecordReader(std::span<const std::uint8_t, kConfigRecordSize> bytes) : bytes_(bytes) {}
  std::string Text(std::size_t offset, std::size_t max) const {
    // The stored length is clamped so a damaged byte cannot read into the next field; a length
    // byte of 200 in a 50-character field gives 50 characters.
    const std::size_t length = std::min<std::size_t>(bytes_[offset], max);
    const auto* first = bytes_.data() + offset + 1;
    return std::string(first, first + length);
  }
  std::uint16_t Word(std::size_t offset) const {
    return static_cast<std::uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }
  FidoAddress Address(std::size_t offset) const {
    return {Word(offset), Word(offset + 2), Word(offset + 4), Word(offset + 6)};
  }

 private:
  std::span<const std::uint8_t, kConfigRecordSize> bytes_;
};

}  // namespace

void SetConfigDefaults(ConfigRecord& config) {
  config.sysopName = "Sysop";
  config.netmailDir = ".\\";
  config.elistPath = ".\\";
  config.fidonetNaPath = ".\\";
  config.editorPath = "C:\\UTIL\\Q.EXE";
  config.indexFormat = kIndexFidonetNa;
  config.hubCount = 0;
  // With hubCount 0 no hub is in use; only the first entry is cleared here.
  config.hubs[0] = HubRecord{};
  config.ownAddress = kDefaultOwnAddress;
}

ConfigBytes EncodeConfig(const ConfigRecord& config) {
  // Zero-initialised, so the bytes after each text and any unused space are zero in the file.
  ConfigBytes bytes{};
  RecordWriter out(bytes);
  out.Text(0, config.sysopName, kTextMax);
  out.Text(51, config.netmailDir, kTextMax);
  out.Text(102, config.elistPath, kTextMax);
  out.Text(153, config.fidonetNaPath, kTextMax);
  out.Text(204, config.editorPath, kTextMax);
  // All five hub slots are written whatever hubCount says, so unused entries keep their data
  // across a save.
  for (std::size_t i = 0; i < config.hubs.size(); ++i) {
    const std::size_t hub = kHubsOffset + kHubSize * i;
    out.Address(hub, config.hubs[i].hubAddress);
    out.Text(hub + 8, config.hubs[i].areaFixName, kHubTextMax);
    out.Text(hub + 34, config.hubs[i].areaFixPassword, kHubTextMax);
  }
  out.Address(kOwnAddressOffset, config.ownAddress);
  bytes[kIndexFormatOffset] = config.indexFormat;
  bytes[kHubCountOffset] = config.hubCount;
  return bytes;
}

ConfigRecord DecodeConfig(std::span<const std::uint8_t, kConfigRecordSize> bytes) {
  const RecordReader in(bytes);
  ConfigRecord config;
  config.sysopName = in.Text(0, kTextMax);
  config.netmailDir = in.Text(51, kTextMax);
  config.elistPath = in.Text(102, kTextMax);
  config.fidonetNaPath = in.Text(153, kTextMax);
  config.editorPath = in.Text(204, kTextMax);
  for (std::size_t i = 0; i < config.hubs.size(); ++i) {
    const std::size_t hub = kHubsOffset + kHubSize * i;
    config.hubs[i].hubAddress = in.Address(hub);
    config.hubs[i].areaFixName = in.Text(hub + 8, kHubTextMax);
    config.hubs[i].areaFixPassword = in.Text(hub + 34, kHubTextMax);
  }
  config.ownAddress = in.Address(kOwnAddressOffset);
  config.indexFormat = bytes[kIndexFormatOffset];
  // The count is kept as stored, even above five; UsedHubCount clamps it for callers.
  config.hubCount = bytes[kHubCountOffset];
  return config;
}

void ReadConfig(const platform::FileSystem& files, ConfigRecord& config) {
  if (!files.FileExists(kConfigFileName)) {
    SetConfigDefaults(config);
    return;
  }
  // A file that exists but cannot be opened is a run-time error.
  platform::File file = files.Open(kConfigFileName, platform::File::Mode::Read);
  ConfigBytes bytes{};
  std::size_t got = 0;
  try {
    // Read can return fewer bytes than asked; that count decides below whether the record is
    // whole.
    got = file.Read(bytes.data(), bytes.size());
  } catch (const platform::DosError&) {
    got = 0;  // a read error gives the defaults, like a short file
  }
  // A file shorter than a full record is treated like a missing one. Bytes past the first 565 are
  // never read.
  if (got < kConfigRecordSize) {
    SetConfigDefaults(config);
    return;
  }
  config = DecodeConfig(bytes);
}

void WriteConfig(const platform::FileSystem& files, const ConfigRecord& config) {
  const auto bytes = EncodeConfig(config);
  platform::ReplaceFileWhole(files.ToHost(kConfigFileName),
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), 0600,
                             std::string(kConfigFileName));
}

}  // namespace zorblin
