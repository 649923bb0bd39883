#pragma once

#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "index/summary/summary_record.h"
#include "browser/browser_context.h"
#include "platform/doubles/test_machine.h"

namespace zorblin::testing {

// One echo of the database.
inline SummaryRecord Echo(std::string tag, std::string description = {}, std::string moderator = {},
                          FidoAddress address = {}) {
  SummaryRecord record;
  record.tag = std::move(tag);
  record.description = std::move(description);
  record.moderator = std::move(moderator);
  record.moderatorAddress = address;
  return record;
}

// Index files for the information windows and the search, written into the
// fixture's directory, with the echo table filled as a loader would.
struct EchoIndexFiles {
  EchoIndexFiles(BrowserContext& context, const platform::ScratchDirectory& directory)
      : context_(context), directory_(directory) {}

  // FIDONET.NA of these lines (CR LF each); entry i is the tag of line i.
  void WriteFidonetNa(const std::vector<std::string>& lines) {
    std::string text;
    context_.Shown().echos.Clear();
    for (const auto& line : lines) {
      text += line + "\r\n";
      context_.Shown().echos.Append(line.substr(0, line.find(' ') + 1));
    }
    directory_.Write("FIDONET.NA", text);
    context_.session.config.indexFormat = kIndexFidonetNa;
  }

  // ZORBLIN.SDB of these records and the trailer record the compiler ends
  // it with; the list is the records without the trailer.
  void WriteDatabase(const std::vector<SummaryRecord>& records) {
    std::string bytes;
    context_.Shown().echos.Clear();
    for (const auto& record : records) {
      const auto encoded = EncodeSummaryRecord(record);
      bytes.append(encoded.begin(), encoded.end());
      context_.Shown().echos.Append(record.tag);
    }
    const auto trailer = EncodeSummaryRecord(Echo("End of the summary"));
    bytes.append(trailer.begin(), trailer.end());
    directory_.Write("ZORBLIN.SDB", bytes);
    context_.session.config.indexFormat = 200;
  }

  // An EchoList text with an entry of two lines for each tag, so that "Y"
  // opens the viewer (which ESC closes).
  void WriteEList(const std::vector<std::string>& tags) {
    std::string text = "EchoList text, made for the tests\r\n";
    for (const auto& tag : tags) {
      std::string header = tag + " The echo's title line";
      header.resize(71, ' ');
      text += header + "ECHOFILE\r\n    The entry of " + tag + "\r\n";
    }
    directory_.Write("ELIST612.TXT", text);
  }

  BrowserContext& context_;
  const platform::ScratchDirectory& directory_;
};

}  // namespace zorblin::testing
