/*
 * Turns the colour tags of a log line into terminal escapes, or strips them when colours are off.
 * TerminalText scans from left to right and keeps the escapes of open tags on a stack, so a
 * closing tag can bring back the enclosing colour. OpeningEscape both recognises a tag and
 * translates it.
 */
#include "engine/core/TerminalText.h"

#include <vector>

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=#";
constexpr std::string_view kClose = "</color>";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// "<color=#rrggbb>" at the start of `text`: its escape, or empty when the tag is not of that form.
std::string OpeningEscape(std::string_view text) {
    // 8 characters of prefix, 6 hex digits and the closing bracket: 15 in all.
    constexpr std::size_t kLength = kOpen.size() + 6 + 1;
    if (text.size() < kLength || text.substr(0, kOpen.size()) != kOpen || text[kLength - 1] != '>') {
        return {};
    }
    std::string escape = "\x1b[38;2";
    for (std::size_t i = 0; i < 3; ++i) {
        // Two digits make one channel: "fa8323" gives 250, 131 and 35, so the escape ends in
        // ";250;131;35m".
        int high = HexDigit(text[kOpen.size() + 2 * i]);
        int low = HexDigit(text[kOpen.size() + 2 * i + 1]);
        if (high < 0 || low < 0) {
            return {};
        }
        escape += ';' + std::to_string(high * 16 + low);
    }
    return escape + 'm';
}

} // namespace

std::string TerminalText(std::string_view line, bool colours) {
    constexpr std::string_view kDefault = "\x1b[39m";
    constexpr std::size_t kOpenLength = kOpen.size() + 6 + 1;
    std::string out;
    out.reserve(line.size());
    std::vector<std::string> open; // escapes of the tags not closed yet
    std::size_t i = 0;
    while (i < line.size()) {
        std::string_view rest = line.substr(i);
        if (rest.front() == '<') {
            if (std::string escape = OpeningEscape(rest); !escape.empty()) {
                if (colours) {
                    out += escape;
                }
                // Pushed even with colours off, so that the matching closing tag is recognised and
                // left out too.
                open.push_back(std::move(escape));
                i += kOpenLength;
                continue;
            }
            // With no tag open, a closing tag counts as ordinary text and is copied.
            if (rest.substr(0, kClose.size()) == kClose && !open.empty()) {
                open.pop_back();
                if (colours) {
                    out += open.empty() ? std::string(kDefault) : open.back();
                }
                i += kClose.size();
                continue;
            }
        }
        out += line[i++];
    }
    if (colours && !open.empty()) {
        out += kDefault; // a line never leaves its colour to the next one
    }
    return out;
}

} // namespace engine
