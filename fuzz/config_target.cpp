// ZORBLIN.CFG as any program reads it at start-up.

#include "common/config/config_record.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace zorblin::fuzz {

void FuzzConfig(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "config";
  FuzzRun run;
  run.machine.directory.Write(std::string(kConfigFileName), AsText(input));
  ConfigRecord read;
  ReadConfig(run.machine.files, read);

  ConfigRecord defaults;
  SetConfigDefaults(defaults);
  // An input shorter than kConfigRecordSize must leave the read record equal to the defaults, and
  // nothing else is checked for it.
  if (input.size() < kConfigRecordSize) {
    Require(read == defaults, kName, "a file shorter than one record gives the defaults");
    return;
  }
  for (const std::string* text :
       {&read.sysopName, &read.netmailDir, &read.elistPath, &read.fidonetNaPath, &read.editorPath}) {
    // Each text field is limited to 50 characters and each hub text to 25, however long the stored
    // bytes run.
    Require(text->size() <= 50, kName, "a text of the record holds at most 50 characters");
  }
  for (const HubRecord& hub : read.hubs) {
    Require(hub.areaFixName.size() <= 25 && hub.areaFixPassword.size() <= 25, kName,
            "a hub's texts hold at most 25 characters");
  }
  // UsedHubCount must stay between 0 and kMaxHubs, whatever hubCount holds.
  Require(read.UsedHubCount() >= 0 && read.UsedHubCount() <= kMaxHubs, kName, "at most five hubs are used");
  // What was read is the record itself: written back and read again, it
  // comes back unchanged.
  const ConfigBytes again = EncodeConfig(read);
  // Encoding the read record and decoding it again must give the same record, so encode and decode
  // agree on every field.
  Require(DecodeConfig(again) == read, kName, "the record read survives a write and a read");
  // The bytes at offsets 563 and 564 must come back unchanged as indexFormat and hubCount, even
  // when out of range.
  Require(read.indexFormat == input[563] && read.hubCount == input[564], kName,
          "the single-byte fields are taken as stored");
}

}  // namespace zorblin::fuzz
