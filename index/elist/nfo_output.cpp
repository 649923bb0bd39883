/*
 * Gathers .NFO lines in memory and hands them on in 64 KiB pieces, either to a uniquely named
 * temporary file beside the target or to the terminal's standard output. Line gathers,
 * WritePending flushes, and Close writes the rest, syncs the file and renames it over the target.
 * Any failure runs Discard, which drops the file and deletes the temporary, before NfoWriteError
 * is raised. The destructor runs Discard too.
 */
#include "index/elist/nfo_output.h"

#include <utility>

#include "common/banner/banner.h"
#include "index/elist/elist_rules.h"
#include "platform/files/file_system.h"
#include "platform/terminal/terminal.h"

namespace zorblin {

namespace {
constexpr std::size_t kWriteChunk = 64 * 1024;
}  // namespace

// temporary_ is set only for a file output, and Discard removes a file only while it is non-empty.
NfoOutput::NfoOutput(std::optional<platform::File> file, std::filesystem::path target, platform::Terminal* terminal)
    : file_(std::move(file)), target_(std::move(target)), terminal_(terminal) {
  if (file_) temporary_ = file_->Path();
}

NfoOutput::NfoOutput(NfoOutput&& other) noexcept
    : file_(std::move(other.file_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      terminal_(other.terminal_),
      pending_(std::move(other.pending_)) {
  // A moved optional stays engaged, so it is reset here; with temporary_ cleared, the moved-from
  // destructor removes nothing.
  other.file_.reset();
}

NfoOutput::~NfoOutput() { Discard(); }

void NfoOutput::Discard() noexcept {
  file_.reset();
  if (temporary_.empty()) return;
  platform::FileSystem::RemoveHostPath(temporary_);
  temporary_.clear();
}

NfoOutput NfoOutput::CreateFile(const platform::FileSystem& files, std::string_view fileName) {
  try {
    std::filesystem::path target = files.ToHost(fileName);
    platform::File file =
        platform::File::CreateUnique(target.parent_path(), "ZORBLIN-", ".NFO-NEW", 0666, std::string(fileName));
    return NfoOutput(std::move(file), std::move(target), nullptr);
  } catch (const platform::DosError& error) {
    throw NfoWriteError(error);
  }
}

NfoOutput NfoOutput::StandardOutput(platform::Terminal& terminal) { return NfoOutput(std::nullopt, {}, &terminal); }

void NfoOutput::Line(std::string_view text) {
  pending_ += text;
  pending_ += "\r\n";
  if (pending_.size() >= kWriteChunk) WritePending();
}

void NfoOutput::WritePending() {
  if (pending_.empty()) return;
  try {
    if (file_) {
      file_->Write(pending_);
    } else {
      terminal_->WriteStandardOutputText(pending_);
    }
  } catch (const platform::DosError& error) {
    Discard();
    throw NfoWriteError(error);
  }
  pending_.clear();
}

void NfoOutput::Close() {
  WritePending();
  try {
    if (file_) {
      file_->Sync();
      file_->Close();
      // The rename comes only after Sync and Close, so the target is replaced by a complete file;
      // clearing temporary_ next keeps Discard off the renamed file.
      platform::RenameReplacing(temporary_, target_);
      temporary_.clear();
      file_.reset();
    } else {
      terminal_->FlushStandardOutput();
    }
  } catch (const platform::DosError& error) {
    // file_ is still set when Sync, Close or the rename failed, so its display name is reported;
    // for standard output the error's own name stands.
    const std::string name = file_ ? file_->DisplayName() : error.FileName();
    Discard();
    throw NfoWriteError(platform::DosError(error.Number(), error.Operation(), name));
  }
}

std::string NfoHeadingLine(std::string_view tag) { return "EList information for: " + std::string(tag); }

std::string NfoProgramLine(std::string_view nfoName) {
  return NfoFileName(nfoName) + ": product of " + std::string(kProgramName) + ".";
}

}  // namespace zorblin
