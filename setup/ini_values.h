#pragma once

#include <string>
#include <string_view>

namespace zorblin {

struct SetupContext;

// The kinds of value zrbsetup writes into ZORBLIN.INI, each with its own
// check and its own stored form.
enum class IniValueKind {
  Address,         // zone:net/node[.point]
  SendWay,         // netmail or outbound
  Path,            // a directory or file of this system
  PacketPassword,  // at most 8 characters
  Flavour,         // crash, direct, normal or hold
  NetmailFormat,   // msg or jam
};

// Empty when `value` may be stored, an empty value (the key removed)
// included; otherwise what is wrong, as one line for the prompt.
std::string IniValueProblem(IniValueKind kind, std::string_view value);

// The value as written: without outer blanks, the fixed choices in lower
// case, an address as zone:net/node with ".point" only when there is one.
std::string StoredIniValue(IniValueKind kind, std::string_view value);

// Sets the key to the stored form of `value`, or removes it when the value
// is empty, and notes that ZORBLIN.INI changed.
void EditIniValue(SetupContext& context, std::string_view section, std::string_view key, IniValueKind kind,
                  std::string_view value);

// Writes ZORBLIN.INI (0600, keeping what it does not know) when it changed;
// a file that did not exist is created only when it holds a value. A file
// that could not be read is left as it is: the returned sentence says so
// (empty when nothing was refused).
std::string SaveIniEdits(SetupContext& context);

}  // namespace zorblin
