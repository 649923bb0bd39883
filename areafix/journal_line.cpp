/*
 * Parses and formats single journal lines. Parsing splits on blanks into a record word, name=value
 * fields and a trailing text= that takes the rest of the line; formatting writes them back,
 * turning control bytes into blanks so a record stays on one line, and blanks in names and values
 * into "_" so it splits again the same way. ParseJournalLineInto reuses a JournalLine's strings
 * across calls.
 */
#include "areafix/journal_line.h"

namespace zorblin {

namespace {

bool IsRecordWord(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    // Lower-case letters, digits and "-" only; an empty line gives an empty word and is no record.
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

std::string Printable(std::string_view text, char blankReplacement) {
  std::string out(text);
  for (char& c : out) {
    // Control bytes and DEL first become blanks, then every blank becomes the replacement: in a
    // value a tab ends as "_", in the text it stays a blank.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    if (c == ' ') c = blankReplacement;
  }
  return out;
}

}  // namespace

std::string_view JournalLine::Field(std::string_view name) const {
  // The first field of the name wins; a later one of the same name is kept in the line but never
  // returned here.
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return value;
  }
  return {};
}

bool JournalLine::Has(std::string_view name) const {
  for (const auto& field : fields) {
    if (field.first == name) return true;
  }
  return false;
}

JournalLine& JournalLine::Set(std::string name, std::string value) {
  // Appends, never replaces: setting a name twice gives two fields, and Field returns the first.
  fields.emplace_back(std::move(name), std::move(value));
  return *this;
}

JournalLine& JournalLine::Text(std::string value) {
  text = std::move(value);
  return *this;
}

std::optional<JournalLine> ParseJournalLine(std::string_view line) {
  JournalLine parsed;
  // Records have a handful of fields: room for them at once.
  parsed.fields.reserve(8);
  if (!ParseJournalLineInto(line, parsed)) return std::nullopt;
  return parsed;
}

bool ParseJournalLineInto(std::string_view line, JournalLine& parsed) {
  std::size_t position = line.find(' ');
  // With no blank at all the whole line is the word and the line has no fields.
  parsed.word.assign(line.substr(0, position));
  if (!IsRecordWord(parsed.word)) return false;
  // The fields already there are written over, their strings' room kept.
  std::size_t fields = 0;
  const auto add = [&](std::string_view name, std::string_view value) {
    if (fields == parsed.fields.size()) parsed.fields.emplace_back();
    parsed.fields[fields].first.assign(name);
    parsed.fields[fields].second.assign(value);
    ++fields;
  };
  bool hasText = false;
  while (position != std::string_view::npos) {
    const std::size_t start = position + 1;
    // Looked for before a token is split off, so from the first token starting "text=" on, blanks
    // and "=" included, all is the text and no field can be named "text".
    if (line.substr(start).starts_with("text=")) {
      if (!parsed.text) parsed.text.emplace();
      parsed.text->assign(line.substr(start + 5));
      hasText = true;
      break;
    }
    position = line.find(' ', start);
    const std::string_view token = line.substr(start, position == std::string_view::npos ? line.npos : position - start);
    // Two blanks in a row give an empty token, which is skipped.
    if (token.empty()) continue;
    const std::size_t equals = token.find('=');
    if (equals == std::string_view::npos) {
      add(token, {});
    } else {
      // Split at the first "=": "a=b=c" gives name "a" and value "b=c".
      add(token.substr(0, equals), token.substr(equals + 1));
    }
  }
  // Fields and text left from a previous parse into the same object are dropped here.
  parsed.fields.resize(fields);
  if (!hasText) parsed.text.reset();
  return true;
}

std::string FormatJournalLine(const JournalLine& line) {
  std::string out = line.word;
  for (const auto& [name, value] : line.fields) {
    out += ' ';
    out += Printable(name, '_');
    // An empty value is written as the bare name, which parses back with an empty value, so the
    // line reads back as it was.
    if (!value.empty() || name.empty()) out += '=' + Printable(value, '_');
  }
  // The text keeps its blanks, since it runs to the end of the line.
  if (line.text) out += " text=" + Printable(*line.text, ' ');
  return out;
}

}  // namespace zorblin
