#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/text_charset.h"

namespace zorblin {

// The descriptions of a list held in memory, entry i belonging to tag i.
// Their bytes stand back to back in one block, as the list has them, and an
// entry is turned into its carried form (see carried_text.h) only when it is
// shown or searched: a list of 100,000 echos costs one block, not a string
// an entry converted at the start.
class ListDescriptions {
 public:
  std::size_t Count() const { return ends_.size(); }
  bool Empty() const { return ends_.empty(); }

  // Entry `entry` in its carried form; empty outside the list.
  std::string Text(std::size_t entry) const;
  // Its bytes as held: in Decoder()'s charset when there is one, else in
  // their carried form already. The view lasts until the next change.
  std::string_view Bytes(std::size_t entry) const;
  // What the bytes are read in; none when they are held carried.
  const std::optional<platform::TextDecoder>& Decoder() const { return decoder_; }
  // Every entry with a line feed after it: the text a charset is judged by.
  std::string_view Block() const { return {text_.data(), text_.size()}; }
  // Every entry in its carried form, in order.
  std::vector<std::string> Texts() const;

  // Adds an entry's bytes; `bytes` holds no line feed (a line of a list).
  void Append(std::string_view bytes);
  void Reserve(std::size_t count, std::size_t bytes);
  // From now on the bytes held are read in `charset`.
  void ReadIn(platform::TextCharset charset);
  // Each entry becomes the part of it `kept` gives (a view into the bytes
  // it is handed).
  void KeepOfEach(const std::function<std::string_view(std::string_view)>& kept);

 private:
  std::vector<char> text_;         // entry i, then '\n', for every entry
  std::vector<std::size_t> ends_;  // entry i ends at text_[ends_[i]], its '\n'
  std::optional<platform::TextDecoder> decoder_;
};

}  // namespace zorblin
