/*
 * Checks TagAsShown, which turns a tag's bytes into the text the list shows for a network. The
 * network's charset decides. Under Auto the list file's name picks the charset: a *.NA name reads
 * as code page 437, while the comma list and ECHOLIST.TXT read as code page 866. Each byte the
 * chosen charset cannot display becomes one "?", and ASCII passes through unchanged.
 */
#include "browser/list_charset.h"

#include <gtest/gtest.h>

#include <string>

#include "common/config/networks.h"

namespace zorblin {
namespace {

Network NetworkOf(const char* listFile, platform::TextCharset charset) {
  Network network;
  network.name = "somenet";
  network.listFile = listFile;
  network.charset = charset;
  return network;
}

// A tag's bytes beyond ASCII show as code page 437 glyphs only where the
// list is read in code page 437; a request sends them as they stand.
TEST(ListCharset, ATagBeyondAsciiShowsAsTheListIsRead) {
  using enum platform::TextCharset;
  const std::string cp866Tag = "RU.\x92\x85\x91\x92";
  struct Case {
    const char* what;
    Network network;
    std::string tag;
    std::string shown;
  };
  const Case cases[] = {
      {"a *.NA list under auto is code page 437", NetworkOf("FIDONET.NA", Auto), cp866Tag, cp866Tag},
      {"code page 437 named", NetworkOf("echo5020.lst", Cp437), cp866Tag, cp866Tag},
      {"a comma list under auto is code page 866", NetworkOf("echo5020.lst", Auto), cp866Tag, "RU.????"},
      {"echolist.txt likewise", NetworkOf("ECHOLIST.TXT", Auto), cp866Tag, "RU.????"},
      {"code page 866 named", NetworkOf("FIDONET.NA", Cp866), cp866Tag, "RU.????"},
      {"a UTF-8 tag under auto", NetworkOf("FIDONET.NA", Auto), "RU.ТЕСТ", "RU.????????"},
      {"ASCII as it stands", NetworkOf("echo5020.lst", Koi8R), "RU.BINKD", "RU.BINKD"},
  };
  for (const Case& c : cases) EXPECT_EQ(TagAsShown(&c.network, c.tag), c.shown) << c.what;
  // A null network is accepted and behaves like a *.NA list under Auto.
  EXPECT_EQ(TagAsShown(nullptr, cp866Tag), cp866Tag) << "no network known: FIDONET.NA's default";
}

}  // namespace
}  // namespace zorblin
