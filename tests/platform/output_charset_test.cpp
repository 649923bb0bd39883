#include "platform/terminal/output_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorblin::platform {
namespace {

struct ChoiceCase {
  std::optional<std::string> setting;
  std::string term;
  std::string codeset;
  OutputCharset expected;
};

TEST(OutputCharset, SettingThenBbsTermThenTheLocaleDecide) {
  const std::vector<ChoiceCase> cases = {
      // The setting wins over everything, in any letter case.
      {"cp437", "xterm-256color", "UTF-8", OutputCharset::Cp437},
      {"ASCII", "syncterm", "UTF-8", OutputCharset::Ascii},
      {"utf8", "syncterm", "ANSI_X3.4-1968", OutputCharset::Utf8},
      {"Utf-8", "xterm", "ISO-8859-1", OutputCharset::Utf8},
      // Unknown or empty: as if unset.
      {"latin1", "xterm", "UTF-8", OutputCharset::Utf8},
      {"", "syncterm", "UTF-8", OutputCharset::Cp437},
      // The code page 437 terminals, whatever the locale.
      {std::nullopt, "syncterm", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "ansi-bbs", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "pcansi", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "pcansi-25", "ANSI_X3.4-1968", OutputCharset::Cp437},
      {std::nullopt, "ansi", "UTF-8", OutputCharset::Cp437},
      {std::nullopt, "ansi.sys", "UTF-8", OutputCharset::Cp437},
      // Look-alike names are not.
      {std::nullopt, "ansi-generic", "UTF-8", OutputCharset::Utf8},
      {std::nullopt, "xterm-ansi", "UTF-8", OutputCharset::Utf8},
      // The locale's codeset.
      {std::nullopt, "xterm-256color", "UTF-8", OutputCharset::Utf8},
      {std::nullopt, "xterm-256color", "utf8", OutputCharset::Utf8},
      {std::nullopt, "linux", "ANSI_X3.4-1968", OutputCharset::Ascii},
      {std::nullopt, "vt100", "ISO-8859-15", OutputCharset::Ascii},
      {std::nullopt, "", "", OutputCharset::Ascii},
  };
  for (const auto& c : cases) {
    const std::optional<std::string_view> setting =
        c.setting ? std::optional<std::string_view>(*c.setting) : std::nullopt;
    EXPECT_EQ(ChooseOutputCharset(setting, c.term, c.codeset), c.expected)
        << (c.setting ? *c.setting : "(unset)") << " / " << c.term << " / " << c.codeset;
  }
}

}  // namespace
}  // namespace zorblin::platform
