/*
 * Reads a message base spread over header, text and index files whose names BasePaths derives from
 * one stem. BaseReader::Open reads the base header and sizes the index. IndexFrom then gives slots
 * whose header offsets feed HeaderAt or HeaderEnd, and TextOf takes a header's text offset and
 * length to the text file, opened on first use. ReadBytes returns only what the file gave, so each
 * caller compares sizes before trusting a value.
 */
#include "netmail/jam/jam_files.h"

#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

namespace zorblin::jam {

namespace {

std::vector<std::uint8_t> ReadBytes(platform::File& file, std::uint64_t offset, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // Shrinks to what ReadAt delivered, so a read past the end yields a short vector rather than one
  // padded with zeros.
  bytes.resize(file.ReadAt(offset, bytes.data(), count));
  return bytes;
}

}  // namespace

std::filesystem::path BasePaths::WithExtension(const char* extension) const {
  std::filesystem::path path = stem;
  path += extension;
  return path;
}

std::optional<BaseReader> BaseReader::Open(const platform::FileSystem& files, const BasePaths& paths,
                                           std::string& why) {
  BaseReader reader;
  // Checked first so that a missing header file gets its own reason rather than a read error.
  if (!files.Exists(paths.Headers())) {
    why = "there is no " + paths.Headers().string();
    return std::nullopt;
  }
  try {
    reader.headers_ = platform::File::Open(paths.Headers(), platform::File::Mode::Read);
    reader.headerSize_ = reader.headers_.Size();
    // A writer stopped before it wrote the base header of a fresh base: a
    // base without messages.
    if (reader.headerSize_ == 0) return reader;
    const auto base = DecodeBaseHeader(ReadBytes(reader.headers_, 0, kBaseHeaderSize));
    if (!base) {
      why = paths.Headers().string() + " holds no JAM base header";
      return std::nullopt;
    }
    reader.base_ = *base;
    reader.index_ = platform::File::Open(paths.Index(), platform::File::Mode::Read);
  } catch (const platform::DosError& failure) {
    // A system error number is named by its text; without one, the DOS error number is given.
    why = failure.FileName() + " cannot be read (" +
          (failure.SystemError() != 0 ? platform::SystemErrorText(failure.SystemError())
                                      : "DOS error " + std::to_string(failure.Number())) +
          ")";
    return std::nullopt;
  }
  const std::uint64_t slots = reader.index_.Size() / kIndexRecordSize;
  // A base number so high that the numbers would wrap holds no usable index.
  const std::uint64_t room = 0xFFFFFFFFULL - reader.base_.baseNumber;
  // Slots are capped so that message numbers stay within 32 bits: a base number of 0xFFFFFFF0
  // allows 15 slots whatever the index size, and a base number of 0 allows none.
  reader.indexCount_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(slots, reader.base_.baseNumber == 0 ? 0 : room));
  reader.textPath_ = paths.Texts();
  return reader;
}

std::vector<IndexRecord> BaseReader::IndexFrom(std::uint32_t first) {
  std::vector<IndexRecord> records;
  // A slot at or past the count gives an empty list; a short read drops any partial final record
  // through the loop's bound.
  if (first >= indexCount_) return records;
  const std::vector<std::uint8_t> bytes = ReadBytes(index_, std::uint64_t{first} * kIndexRecordSize,
                                                    std::size_t{indexCount_ - first} * kIndexRecordSize);
  records.reserve(bytes.size() / kIndexRecordSize);
  for (std::size_t at = 0; at + kIndexRecordSize <= bytes.size(); at += kIndexRecordSize) {
    records.push_back(DecodeIndexRecord(std::span<const std::uint8_t, kIndexRecordSize>(bytes.data() + at, kIndexRecordSize)));
  }
  return records;
}

std::optional<std::uint64_t> BaseReader::HeaderEnd(std::uint32_t offset) {
  // Offsets are widened to 64 bits so that offset plus size cannot wrap; an offset inside the base
  // header is refused.
  if (offset < kBaseHeaderSize || std::uint64_t{offset} + kHeaderSize > headerSize_) return std::nullopt;
  std::uint32_t subfieldLength = 0;
  if (!DecodeFixedHeader(ReadBytes(headers_, offset, kHeaderSize), subfieldLength)) return std::nullopt;
  const std::uint64_t end = std::uint64_t{offset} + kHeaderSize + subfieldLength;
  if (end > headerSize_) return std::nullopt;
  return end;
}

std::optional<MessageHeader> BaseReader::HeaderAt(std::uint32_t offset) {
  if (offset < kBaseHeaderSize || std::uint64_t{offset} + kHeaderSize > headerSize_) return std::nullopt;
  std::uint32_t subfieldLength = 0;
  auto header = DecodeFixedHeader(ReadBytes(headers_, offset, kHeaderSize), subfieldLength);
  // Unlike HeaderEnd, this also caps the subfield block at kLargestSubfields before reading it.
  if (!header || subfieldLength > kLargestSubfields) return std::nullopt;
  if (std::uint64_t{offset} + kHeaderSize + subfieldLength > headerSize_) return std::nullopt;
  const std::vector<std::uint8_t> block = ReadBytes(headers_, std::uint64_t{offset} + kHeaderSize, subfieldLength);
  if (block.size() != subfieldLength) return std::nullopt;
  auto subfields = DecodeSubfields(block);
  if (!subfields) return std::nullopt;
  header->subfields = std::move(*subfields);
  return header;
}

std::optional<std::string> BaseReader::TextOf(const MessageHeader& header) {
  // An empty text needs no text file, so this answers before opening it.
  if (header.textLength == 0) return std::string();
  if (header.textLength > kLargestText) return std::nullopt;
  try {
    // The text file is opened once and kept; a failed open leaves texts_ empty, so the next call
    // tries again.
    if (!texts_) texts_ = platform::File::Open(textPath_, platform::File::Mode::Read);
  } catch (const platform::DosError&) {
    return std::nullopt;
  }
  const std::vector<std::uint8_t> bytes = ReadBytes(*texts_, header.textOffset, header.textLength);
  if (bytes.size() != header.textLength) return std::nullopt;
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace zorblin::jam
