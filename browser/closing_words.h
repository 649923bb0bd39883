#pragma once

namespace zorblin {

struct BrowserContext;

// The browser's last words, left in the terminal's scroll-back: the closing
// banner, a line for each request sent, then what was wrong with the files
// the run read (the journal, a nodelist a screen looked into), each once,
// whether or not a request went out.
void WriteClosingWords(BrowserContext& context);

// Ends the run with those words (also ALT-X, which drops the tags): exit
// code 0, or the code that says a request was written when one was.
[[noreturn]] void EndRun(BrowserContext& context);

}  // namespace zorblin
