#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "netmail/jam/jam_format.h"
#include "platform/files/file.h"

namespace zorblin::platform {
class FileSystem;
}

namespace zorblin::jam {

// The files of a base we create: its messages hold AreaFix passwords, so
// they get nothing for others (less the umask, as packets and *.MSG).
inline constexpr unsigned kBasePermissions = 0660;

// The four files of a base, from the common name without extension.
struct BasePaths {
  std::filesystem::path stem;
  std::filesystem::path Headers() const { return WithExtension(".jhr"); }
  std::filesystem::path Texts() const { return WithExtension(".jdt"); }
  std::filesystem::path Index() const { return WithExtension(".jdx"); }
  std::filesystem::path LastRead() const { return WithExtension(".jlr"); }

 private:
  std::filesystem::path WithExtension(const char* extension) const;
};

// The largest subfield block and text a reader takes from one message.
inline constexpr std::uint32_t kLargestSubfields = 64 * 1024;
inline constexpr std::uint32_t kLargestText = 1024 * 1024;

// A base opened for reading. Nothing is locked: a writer appends the index
// record last, so a message listed by the index is whole. Every read is
// bounded by the file's size; damaged values give no message, never a
// fault.
class BaseReader {
 public:
  // Opens the header, index and text files; none when the header file is
  // missing or holds no base header (`why` says which).
  static std::optional<BaseReader> Open(const platform::FileSystem& files, const BasePaths& paths, std::string& why);

  const BaseHeader& Base() const { return base_; }
  // Index slots; the message numbered Base().baseNumber + i is slot i.
  std::uint32_t IndexCount() const { return indexCount_; }
  // The highest message number the index holds; baseNumber - 1 when empty.
  std::uint32_t HighestNumber() const { return base_.baseNumber + indexCount_ - 1; }
  // The index records from slot `first` up to the end.
  std::vector<IndexRecord> IndexFrom(std::uint32_t first);
  // The header at `offset` with its subfields; none when it is not whole.
  std::optional<MessageHeader> HeaderAt(std::uint32_t offset);
  // The offset just past the header at `offset`; none when it is not whole.
  std::optional<std::uint64_t> HeaderEnd(std::uint32_t offset);
  // The message's text; none when it reaches past the text file.
  std::optional<std::string> TextOf(const MessageHeader& header);
  std::uint64_t HeaderFileSize() const { return headerSize_; }

 private:
  BaseReader() = default;

  BaseHeader base_;
  platform::File headers_;
  platform::File index_;
  std::optional<platform::File> texts_;
  std::filesystem::path textPath_;
  std::uint64_t headerSize_ = 0;
  std::uint32_t indexCount_ = 0;
};

}  // namespace zorblin::jam
