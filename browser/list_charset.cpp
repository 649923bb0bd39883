#include "browser/list_charset.h"

#include <algorithm>

#include "browser/browser_context.h"
#include "common/config/networks.h"
#include "common/text/carried_text.h"
#include "index/table/comma_echo_list.h"
#include "index/table/fidonet_na.h"
#include "platform/text/utf8_text.h"

namespace zorblin {

namespace {

// Lines of a list are far shorter; a longer one is still looked at whole.
constexpr std::size_t kLongestLine = std::size_t{1} << 20;

// Whether every line of FIDONET.NA is UTF-8 and one at least goes beyond
// ASCII.
bool ListIsUtf8(Session& session) {
  const std::string path = FidonetNaPath(session.config);
  if (!session.machine.files.FileExists(path)) return false;
  platform::TextReader reader = session.machine.files.OpenText(path);
  bool beyondAscii = false;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine(kLongestLine);
    for (const char c : line) {
      if (static_cast<unsigned char>(c) < 0x80) continue;
      if (!platform::IsUtf8BeyondAscii(line)) return false;
      beyondAscii = true;
      break;
    }
  }
  return beyondAscii;
}

}  // namespace

const platform::TextDecoder& ListDecoder(BrowserContext& context) {
  if (!context.listDecoder) {
    platform::TextCharset charset = context.listCharset;
    if (charset == platform::TextCharset::Auto) {
      charset = ListIsUtf8(context.session) ? platform::TextCharset::Utf8 : DefaultCharsetOfList(kFidonetNaName);
    }
    context.listDecoder.emplace(charset);
  }
  return *context.listDecoder;
}

platform::TextCharset ListCharsetOf(const Network* network, std::string_view text) {
  const platform::TextCharset charset = network ? network->charset : platform::TextCharset::Auto;
  if (charset != platform::TextCharset::Auto) return charset;
  if (platform::IsUtf8BeyondAscii(text)) return platform::TextCharset::Utf8;
  const bool ownList = network && !network->listFile.empty();
  return DefaultCharsetOfList(ownList ? std::string_view(network->listFile) : kFidonetNaName);
}

std::string TagAsShown(const Network* network, std::string_view tag) {
  std::string shown(tag);
  const bool beyondAscii = std::ranges::any_of(shown, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (!beyondAscii || ListCharsetOf(network, tag) == platform::TextCharset::Cp437) return shown;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) >= 0x80) c = '?';
  }
  return shown;
}

std::string ShownTag(const BrowserContext& context, std::string_view tag) {
  const Network* network = context.networks.Named(context.Shown().name);
  if (network || context.listCharset == platform::TextCharset::Auto) return TagAsShown(network, tag);
  Network fidonet;  // the charset the run was given for FidoNet's list
  fidonet.charset = context.listCharset;
  return TagAsShown(&fidonet, tag);
}

SummaryTextReader::SummaryTextReader(platform::TextCharset charset) {
  if (charset != platform::TextCharset::Auto) decoder_.emplace(charset);
}

std::string SummaryTextReader::Carried(std::string_view bytes) const {
  // Under "auto" the bytes are already in their carried form: UTF-8 when
  // they read as such, else code page 437.
  return decoder_ ? CarriedText(*decoder_, bytes) : std::string(bytes);
}

std::string ListDescription(BrowserContext& context, std::string_view bytes) {
  return CarriedText(ListDecoder(context), bytes);
}

}  // namespace zorblin
