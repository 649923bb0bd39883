#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/text_charset.h"

namespace zorblin {

// The Russian region's echo lists, published in file echos as comma
// separated text in code page 866:
//   echolist.txt   ",TAG,description" (the first field empty)
//   echo5020.lst   six fields, the tag second and the description third,
//   echo50.lst     lines starting with ';' are comments
enum class CommaListFormat { None, Echolist, SixFields };

// The format a list file's name stands for, in any letter case; None for
// any other name (a *.NA list).
CommaListFormat CommaListFormatOfName(std::string_view fileName);

// The comma format a list's text is in, judged by its first lines (`lines`,
// as read): None unless most lines that are not remarks are comma lines, whose
// first word holds a comma and reads as an echo. Six fields when most of
// those have at least six, else ",TAG,description". FIDONET.NA lines have no
// comma before their first blank.
CommaListFormat CommaListFormatOfLines(const std::vector<std::string>& lines);

// What a list is read in when its charset is "auto" and the text is not
// UTF-8: code page 866 for the comma lists, code page 437 for *.NA lists.
platform::TextCharset DefaultCharsetOfList(std::string_view fileName);

// One echo of a list, as its bytes stand (the description not yet
// converted from the list's charset).
struct CommaListEcho {
  std::string tag;
  std::string description;
  friend bool operator==(const CommaListEcho&, const CommaListEcho&) = default;
};

// The echo of one line; nothing for a comment, a blank line or a line that
// is not of the format (no tag, a tag with blanks, too few fields). Blanks
// around fields and the quotes around a field are dropped; a quoted field
// may hold commas. A six-field line with more fields than six has commas in
// its description, which then runs up to the last three fields.
std::optional<CommaListEcho> ReadCommaListLine(CommaListFormat format, std::string_view line);
// The same as views into the line, or for a line with quoted fields into
// `room`, which keeps its strings' room from line to line: a reader of a
// long list copies nothing a line. The views last as long as both.
struct CommaListEchoView {
  std::string_view tag;
  std::string_view description;
};
std::optional<CommaListEchoView> ReadCommaListLine(CommaListFormat format, std::string_view line, CommaListEcho& room);

// Whether a line is a comment or blank, which a reader passes over silently.
bool IsCommaListRemark(CommaListFormat format, std::string_view line);

// A whole list: its echos in file order and how many lines were neither an
// echo nor a remark (told to the sysop in one notice).
struct CommaList {
  std::vector<CommaListEcho> echos;
  int brokenLines = 0;
};
CommaList ReadCommaList(CommaListFormat format, std::string_view text);

// The one notice of the lines a list had that were not understood; empty
// when there were none.
std::string BrokenLinesNotice(std::string_view fileName, int brokenLines);

}  // namespace zorblin
