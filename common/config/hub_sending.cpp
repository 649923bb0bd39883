/*
 * Reads the sending keys of one "[hub N]" section into a HubSending, starting from its defaults
 * (netmail, crash) and overwriting each field that a key gives. Each unusable value adds one line
 * to `problems`, and FlavourName maps a flavour back to the word the same table reads.
 */
#include "common/config/hub_sending.h"

#include <array>
#include <utility>

#include "common/config/ini_file.h"

namespace zorblin {

namespace {

constexpr std::array<std::pair<PacketFlavour, const char*>, 4> kFlavours{{
    {PacketFlavour::Crash, "crash"},
    {PacketFlavour::Direct, "direct"},
    {PacketFlavour::Normal, "normal"},
    {PacketFlavour::Hold, "hold"},
}};

std::string Where(const IniEntry& entry) {
  return std::string(kIniFileName) + " line " + std::to_string(entry.line) + ": ";
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

const char* FlavourName(PacketFlavour flavour) {
  for (const auto& [value, name] : kFlavours) {
    if (value == flavour) return name;
  }
  // Reached only for a value outside the four listed in kFlavours.
  return "crash";
}

HubSending ReadHubSending(const IniFile& ini, int hub, std::vector<std::string>& problems) {
  HubSending sending;
  const std::string section = HubSection(hub);
  const std::string hubName = "hub " + std::to_string(hub);
  if (const auto send = ini.Find(section, "send")) {
    // Compared in lower case, so "Outbound" counts; an unknown word leaves the way at netmail
    // besides adding its problem.
    const std::string way = Lower(send->value);
    if (way == "outbound") {
      sending.way = SendWay::Outbound;
    } else if (way != "netmail") {
      problems.push_back(Where(*send) + "send is netmail or outbound, not \"" + send->value + "\"");
    }
  }
  if (const auto flavour = ini.Find(section, "flavour")) {
    bool known = false;
    for (const auto& [value, name] : kFlavours) {
      if (Lower(flavour->value) == name) {
        sending.flavour = value;
        known = true;
      }
    }
    if (!known) {
      problems.push_back(Where(*flavour) + "flavour is crash, direct, normal or hold, not \"" + flavour->value + "\"");
    }
  }
  if (const auto password = ini.Find(section, "packet password")) {
    // A longer password is still stored in `sending`; only the problem line records that it is too
    // long.
    if (password->value.size() > kMaxPacketPassword) {
      problems.push_back(Where(*password) + "the packet password is at most 8 characters");
    }
    sending.packetPassword = password->value;
  }
  const auto outbound = ini.Find(section, "outbound");
  const auto binkd = ini.Find(section, "binkd");
  if (outbound) sending.outbound = outbound->value;
  if (binkd) sending.binkd = binkd->value;
  // Checked only after both keys are read, since either may stand first in the section. When
  // neither is given there is no entry to take a line from, so that problem names the file alone.
  if (sending.way == SendWay::Outbound) {
    if (sending.outbound.empty() && sending.binkd.empty()) {
      problems.push_back(std::string(kIniFileName) + ": " + hubName +
                         " is sent to by outbound but names neither outbound = DIR nor binkd = FILE");
    } else if (!sending.outbound.empty() && !sending.binkd.empty()) {
      problems.push_back(Where(*binkd) + hubName + " names both outbound and binkd; give one of them");
    }
  }
  return sending;
}

}  // namespace zorblin
