/*
 * Keeps every description's bytes in one block, each followed by '\n', with ends_ holding each
 * '\n' position. An entry is decoded only when it is asked for.
 */
#include "index/lists/list_descriptions.h"

#include "common/text/carried_text.h"

namespace zorblin {

std::string_view ListDescriptions::Bytes(std::size_t entry) const {
  if (entry >= ends_.size()) return {};
  // Entry i starts just past entry i-1's '\n'. Example: Append("ab"), Append("c") give "ab\nc\n"
  // and ends_ {2, 4}, so entry 1 spans 3 to 4.
  const std::size_t begin = entry == 0 ? 0 : ends_[entry - 1] + 1;
  return {text_.data() + begin, ends_[entry] - begin};
}

std::string ListDescriptions::Text(std::size_t entry) const {
  const std::string_view bytes = Bytes(entry);
  // Until ReadIn sets a decoder, the bytes come back as they stand.
  return decoder_ ? CarriedText(*decoder_, bytes) : std::string(bytes);
}

std::vector<std::string> ListDescriptions::Texts() const {
  std::vector<std::string> texts;
  texts.reserve(Count());
  for (std::size_t entry = 0; entry < Count(); ++entry) texts.push_back(Text(entry));
  return texts;
}

void ListDescriptions::Append(std::string_view bytes) {
  text_.insert(text_.end(), bytes.begin(), bytes.end());
  ends_.push_back(text_.size());
  text_.push_back('\n');
}

void ListDescriptions::Reserve(std::size_t count, std::size_t bytes) {
  ends_.reserve(count);
  text_.reserve(bytes + count);
}

void ListDescriptions::ReadIn(platform::TextCharset charset) { decoder_.emplace(charset); }

void ListDescriptions::KeepOfEach(const std::function<std::string_view(std::string_view)>& kept) {
  ListDescriptions rest;
  rest.Reserve(Count(), text_.size());
  // The kept parts go into a fresh block first, because each view points into the old text_; the
  // decoder is left unchanged.
  for (std::size_t entry = 0; entry < Count(); ++entry) rest.Append(kept(Bytes(entry)));
  text_ = std::move(rest.text_);
  ends_ = std::move(rest.ends_);
}

}  // namespace zorblin
