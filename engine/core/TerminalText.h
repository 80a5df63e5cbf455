#pragma once

#include <string>
#include <string_view>

namespace engine {

// The terminal copy of a log line. App-flow lines carry colour tags
// ("<color=#fa8323>text</color>"): on a terminal they become 24-bit colour escapes (a closing
// tag goes back to the colour of the tag around it, or the terminal's own), elsewhere they are
// left out. Only tags of that exact form are touched; any other text stays as it is.
std::string TerminalText(std::string_view line, bool colours);

} // namespace engine
