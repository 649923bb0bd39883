#include "index/elist/nfo_output.h"

#include "common/banner/banner.h"
#include "index/elist/elist_rules.h"
#include "platform/files/file_system.h"
#include "platform/terminal/terminal.h"

namespace zorblin {

namespace {
constexpr std::size_t kWriteChunk = 64 * 1024;
}  // namespace

NfoOutput::NfoOutput(std::optional<platform::File> file, platform::Terminal* terminal)
    : file_(std::move(file)), terminal_(terminal) {}

NfoOutput NfoOutput::CreateFile(const platform::FileSystem& files, std::string_view fileName) {
  return NfoOutput(files.Open(fileName, platform::File::Mode::CreateTruncate), nullptr);
}

NfoOutput NfoOutput::StandardOutput(platform::Terminal& terminal) { return NfoOutput(std::nullopt, &terminal); }

void NfoOutput::Line(std::string_view text) {
  pending_ += text;
  pending_ += "\r\n";
  if (pending_.size() >= kWriteChunk) WritePending();
}

void NfoOutput::WritePending() {
  if (pending_.empty()) return;
  if (file_) {
    file_->Write(pending_);
  } else {
    terminal_->WriteStandardOutput(pending_);
  }
  pending_.clear();
}

void NfoOutput::Close() {
  WritePending();
  if (file_) {
    file_->Close();
  } else {
    terminal_->FlushStandardOutput();
  }
}

std::string NfoHeadingLine(std::string_view tag) { return "EList information for: " + std::string(tag); }

std::string NfoProgramLine(std::string_view nfoName) {
  return NfoFileName(nfoName) + ": product of " + std::string(kProgramName) + ".";
}

}  // namespace zorblin
