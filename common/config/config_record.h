#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/fido/fido_address.h"

namespace zorblin {

namespace platform {
class FileSystem;
}

inline constexpr std::string_view kConfigFileName = "ZORBLIN.CFG";
inline constexpr std::size_t kConfigRecordSize = 565;
inline constexpr int kMaxHubs = 5;

// Values of `IndexFormat`.
inline constexpr std::uint8_t kIndexFidonetNa = 100;
inline constexpr std::uint8_t kIndexSummaryDatabase = 200;

// One uplink the sysop can send AreaFix requests to.
struct HubRecord {
  FidoAddress hubAddress;
  std::string areaFixName;      // at most 25 characters
  std::string areaFixPassword;  // at most 25 characters
  friend bool operator==(const HubRecord&, const HubRecord&) = default;
};

// All settings of the system; stored as one 565-byte record in ZORBLIN.CFG.
struct ConfigRecord {
  std::string sysopName;      // at most 50 characters each
  std::string netmailDir;
  std::string elistPath;
  std::string fidonetNaPath;
  std::string editorPath;
  std::array<HubRecord, kMaxHubs> hubs{};
  FidoAddress ownAddress;
  std::uint8_t indexFormat = kIndexFidonetNa;
  std::uint8_t hubCount = 0;  // as stored; see UsedHubCount()

  // The number of valid hub entries; a damaged count never reaches past the
  // five entries.
  int UsedHubCount() const { return hubCount > kMaxHubs ? kMaxHubs : hubCount; }
  friend bool operator==(const ConfigRecord&, const ConfigRecord&) = default;
};

using ConfigBytes = std::array<std::uint8_t, kConfigRecordSize>;

void SetConfigDefaults(ConfigRecord& config);

// The record byte for byte, little-endian, texts as length byte + characters
// with zeros after the text.
ConfigBytes EncodeConfig(const ConfigRecord& config);
// Texts whose length byte exceeds the field are cut to the field.
ConfigRecord DecodeConfig(std::span<const std::uint8_t, kConfigRecordSize> bytes);

// Reads ZORBLIN.CFG from the current directory; a missing or short file gives
// the defaults.
void ReadConfig(const platform::FileSystem& files, ConfigRecord& config);
// Writes ZORBLIN.CFG: to a new file beside it first, which then replaces the
// old one, so a failed write never loses the old settings. The file is
// readable by its owner only, since it holds AreaFix passwords.
void WriteConfig(const platform::FileSystem& files, const ConfigRecord& config);

}  // namespace zorblin
