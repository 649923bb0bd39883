/*
 * Checks, normalises and stores the hub and netmail values typed for ZORBLIN.INI, and writes the
 * file. IniValueProblem checks a typed value, StoredIniValue gives its written form, and
 * EditIniValue applies that form to the context's INI and sets iniChanged. Later, SaveIniEdits
 * writes the file only when iniChanged is set. The context flags iniChanged, iniFound and
 * iniUnreadable carry the state between these steps.
 */
#include "setup/ini_values.h"

#include <algorithm>

#include "common/config/hub_keys.h"
#include "common/config/hub_sending.h"
#include "common/config/ini_file.h"
#include "common/fido/fido_address_text.h"
#include "common/text/text_helpers.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

// Trims outer blanks and lowers ASCII letters only; other bytes are kept as they are.
std::string Lower(std::string_view text) {
  std::string lower(WithoutOuterBlanks(text));
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// Compares the trimmed, lowered value, so " Crash " matches a choice given as "crash"; choices
// must therefore be in lower case to match.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  return std::find(choices.begin(), choices.end(), Lower(value)) != choices.end();
}

// Every key zrbsetup writes, for the question whether a new file holds a
// value.
constexpr std::string_view kEditedKeys[] = {kHubAkaKey,        kHubSendKey,           kHubOutboundKey,
                                            kHubBinkdKey,      kHubPacketPasswordKey, kHubFlavourKey,
                                            kNetmailFormatKey, kNetmailPathKey};

// True as soon as any section holds any edited key.
bool HoldsAValue(const IniFile& ini) {
  for (const std::string& section : ini.Sections()) {
    for (const std::string_view key : kEditedKeys) {
      if (ini.Find(section, key)) return true;
    }
  }
  return false;
}

}  // namespace

std::string IniValueProblem(IniValueKind kind, std::string_view value) {
  const std::string_view text = WithoutOuterBlanks(value);
  // A line break or another control character would end the line or hide
  // what follows in the file.
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
    return "Control characters cannot be stored.";
  }
  // An empty value is always accepted, because storing it removes the key.
  if (text.empty()) return {};
  switch (kind) {
    case IniValueKind::Address:
      return ParseFidoAddress(text) ? std::string() : "Not an address: type zone:net/node or zone:net/node.point";
    case IniValueKind::SendWay:
      return OneOf(text, {kSendNetmail, kSendOutbound}) ? std::string() : "Send by netmail or outbound.";
    // Any path text passes this check.
    case IniValueKind::Path: return {};
    case IniValueKind::PacketPassword:
      // The length is counted in bytes after trimming, so a 9-byte password is refused.
      return text.size() <= kMaxPacketPassword
                 ? std::string()
                 : "Too long: a packet password has at most " + std::to_string(kMaxPacketPassword) + " characters.";
    case IniValueKind::Flavour:
      return OneOf(text, {kFlavours[0], kFlavours[1], kFlavours[2], kFlavours[3]})
                 ? std::string()
                 : "Unknown flavour: crash, direct, normal or hold.";
    case IniValueKind::NetmailFormat:
      return OneOf(text, {kNetmailFormatMsg, kNetmailFormatJam}) ? std::string() : "The format is msg or jam.";
  }
  return {};
}

std::string StoredIniValue(IniValueKind kind, std::string_view value) {
  const std::string_view text = WithoutOuterBlanks(value);
  switch (kind) {
    case IniValueKind::Address: {
      const auto address = ParseFidoAddress(text);
      // An address that cannot be parsed is kept as trimmed text instead of being dropped.
      return address ? FidoAddressText(*address) : std::string(text);
    }
    case IniValueKind::SendWay:
    case IniValueKind::Flavour:
    case IniValueKind::NetmailFormat: return Lower(text);
    case IniValueKind::Path:
    case IniValueKind::PacketPassword: break;
  }
  return std::string(text);
}

void EditIniValue(SetupContext& context, std::string_view section, std::string_view key, IniValueKind kind,
                  std::string_view value) {
  // An empty stored form means removal. Nothing changes when the key is already absent, or when
  // the stored form equals the current value; for example, typing " HOLD " over "hold" stores
  // "hold" again, and iniChanged is left as it was.
  const std::string stored = StoredIniValue(kind, value);
  const auto before = context.ini.Find(section, key);
  if (stored.empty()) {
    if (!before) return;
    context.ini.Remove(section, key);
  } else {
    if (before && before->value == stored) return;
    context.ini.Set(section, key, stored);
  }
  context.iniChanged = true;
}

std::string SaveIniEdits(SetupContext& context) {
  if (!context.iniChanged) return {};
  // Replacing it would lose whatever it holds.
  if (context.iniUnreadable) return std::string(kIniFileName) + " not saved: it could not be read";
  // A file that did not exist is not created to hold none of the edited keys; iniChanged stays
  // set, so a later save checks again.
  if (!context.iniFound && !HoldsAValue(context.ini)) return {};
  WriteIni(context.session.machine.files, context.ini);
  // The file exists after this write, so later saves no longer need the HoldsAValue test.
  context.iniFound = true;
  context.iniChanged = false;
  return {};
}

}  // namespace zorblin
