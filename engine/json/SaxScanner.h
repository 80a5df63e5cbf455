#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine::json {

// A strict JSON reader (RFC 8259) that walks a document and calls an nlohmann
// SAX handler, like nlohmann::json::sax_parse, several times faster on large
// documents: a string's plain characters are copied in runs instead of one
// by one. It accepts and refuses exactly what sax_parse does (one value,
// surrounded only by white space; strings of valid UTF-8 without raw control
// characters; no lone surrogates in \u escapes) and reports numbers the same
// way: a negative whole number as an integer, a non-negative one as unsigned,
// anything else (or a whole number too large) as a floating-point number.
// A syntax error calls the handler's parse_error; the walk stops when a
// handler call returns false. Returns whether the whole document was walked.
// With `comments`, "// ..." up to the end of a line and "/* ... */" may stand
// wherever white space may, as sax_parse's ignore_comments allows; a comment
// holding a NUL character is refused, although sax_parse takes some of them.
template <class Sax, bool comments = false> class SaxScanner {
public:
    SaxScanner(std::string_view text, Sax& sax)
        : p_(text.data()), end_(text.data() + text.size()), begin_(p_), sax_(sax) {}

    bool Run() {
        SkipSpace();
        if (!Value(0)) {
            return false;
        }
        SkipSpace();
        return p_ == end_ || Error();
    }

private:
    static constexpr int kMaxDepth = 512;

    // A broken comment is left unread, so the caller finds no token where it expects one.
    void SkipSpace() {
        for (;;) {
            while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
                ++p_;
            }
            if constexpr (comments) {
                if (p_ != end_ && *p_ == '/' && SkipComment()) {
                    continue;
                }
            }
            return;
        }
    }

    // Skips the comment at p_ (on its '/'); leaves p_ where it is when there is none or it is
    // not closed, so the caller's next token check fails there.
    bool SkipComment() {
        if (end_ - p_ < 2) {
            return false;
        }
        const char* q = p_ + 2;
        if (p_[1] == '/') {
            while (q != end_ && *q != '\n' && *q != '\r') {
                if (*q == '\0') {
                    return false;
                }
                ++q;
            }
            p_ = q;
            return true;
        }
        if (p_[1] == '*') {
            for (; q != end_ && *q != '\0'; ++q) {
                if (*q == '*' && q + 1 != end_ && q[1] == '/') {
                    p_ = q + 2;
                    return true;
                }
            }
        }
        return false;
    }

    bool Error() {
        auto position = static_cast<std::size_t>(p_ - begin_);
        auto error = nlohmann::detail::parse_error::create(101, position, "syntax error", nullptr);
        sax_.parse_error(position, std::string(), error);
        return false;
    }

    bool Literal(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return Error();
        }
        p_ += word.size();
        return true;
    }

    bool Value(int depth) {
        if (p_ == end_) {
            return Error();
        }
        switch (*p_) {
        case '{':
            return depth < kMaxDepth ? Object(depth + 1) : Error();
        case '[':
            return depth < kMaxDepth ? Array(depth + 1) : Error();
        case '"': {
            if (!String(text_)) {
                return false;
            }
            return sax_.string(text_);
        }
        case 't':
            return Literal("true") && sax_.boolean(true);
        case 'f':
            return Literal("false") && sax_.boolean(false);
        case 'n':
            return Literal("null") && sax_.null();
        default:
            return Number();
        }
    }

    bool Object(int depth) {
        ++p_; // '{'
        if (!sax_.start_object(static_cast<std::size_t>(-1))) {
            return false;
        }
        SkipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return sax_.end_object();
        }
        for (;;) {
            if (p_ == end_ || *p_ != '"') {
                return Error();
            }
            if (!String(text_)) {
                return false;
            }
            if (!sax_.key(text_)) {
                return false;
            }
            SkipSpace();
            if (p_ == end_ || *p_ != ':') {
                return Error();
            }
            ++p_;
            SkipSpace();
            if (!Value(depth)) {
                return false;
            }
            SkipSpace();
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (p_ != end_ && *p_ == '}') {
                ++p_;
                return sax_.end_object();
            }
            return Error();
        }
    }

    bool Array(int depth) {
        ++p_; // '['
        if (!sax_.start_array(static_cast<std::size_t>(-1))) {
            return false;
        }
        SkipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return sax_.end_array();
        }
        for (;;) {
            if (!Value(depth)) {
                return false;
            }
            SkipSpace();
            if (p_ != end_ && *p_ == ',') {
                ++p_;
                SkipSpace();
                continue;
            }
            if (p_ != end_ && *p_ == ']') {
                ++p_;
                return sax_.end_array();
            }
            return Error();
        }
    }

    // Reads the string at p_ (on its opening quote) into `out`.
    bool String(std::string& out) {
        out.clear();
        ++p_; // '"'
        for (;;) {
            const char* run = p_;
            while (p_ != end_) {
                auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) {
                    break;
                }
                ++p_;
            }
            out.append(run, static_cast<std::size_t>(p_ - run));
            if (p_ == end_) {
                return Error();
            }
            auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) {
                return Error();
            }
            if (c == '\\') {
                if (!Escape(out)) {
                    return Error();
                }
                continue;
            }
            if (!Utf8(out)) {
                return Error();
            }
        }
    }

    // One escape sequence at p_ (on the backslash).
    bool Escape(std::string& out) {
        if (end_ - p_ < 2) {
            return false;
        }
        char kind = p_[1];
        p_ += 2;
        switch (kind) {
        case '"':
            out.push_back('"');
            return true;
        case '\\':
            out.push_back('\\');
            return true;
        case '/':
            out.push_back('/');
            return true;
        case 'b':
            out.push_back('\b');
            return true;
        case 'f':
            out.push_back('\f');
            return true;
        case 'n':
            out.push_back('\n');
            return true;
        case 'r':
            out.push_back('\r');
            return true;
        case 't':
            out.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return false;
        }
        std::uint32_t code = 0;
        if (!Hex4(code)) {
            return false;
        }
        if (code >= 0xDC00 && code <= 0xDFFF) {
            return false; // a low surrogate without its high one
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                return false;
            }
            p_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    bool Hex4(std::uint32_t& code) {
        if (end_ - p_ < 4) {
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            char c = *p_++;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9') {
                digit = static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
            code = code * 16 + digit;
        }
        return true;
    }

    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    // One multi-byte UTF-8 character at p_, checked as RFC 3629 requires (no overlong forms,
    // no surrogates, nothing above U+10FFFF).
    bool Utf8(std::string& out) {
        auto byte = [&](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        auto cont = [&](std::ptrdiff_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
            return i < end_ - p_ && byte(i) >= low && byte(i) <= high;
        };
        unsigned char lead = byte(0);
        std::ptrdiff_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = cont(1) ? 2 : 0;
        } else if (lead == 0xE0) {
            length = cont(1, 0xA0) && cont(2) ? 3 : 0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            length = cont(1) && cont(2) ? 3 : 0;
        } else if (lead == 0xED) {
            length = cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        } else if (lead == 0xF0) {
            length = cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            length = cont(1) && cont(2) && cont(3) ? 4 : 0;
        } else if (lead == 0xF4) {
            length = cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        }
        if (length == 0) {
            return false;
        }
        out.append(p_, static_cast<std::size_t>(length));
        p_ += length;
        return true;
    }

    bool Number() {
        const char* start = p_;
        bool negative = p_ != end_ && *p_ == '-';
        if (negative) {
            ++p_;
        }
        auto digits = [&] {
            const char* first = p_;
            while (p_ != end_ && *p_ >= '0' && *p_ <= '9') {
                ++p_;
            }
            return p_ - first;
        };
        if (p_ == end_ || *p_ < '0' || *p_ > '9') {
            return Error();
        }
        if (*p_ == '0') {
            ++p_;
        } else {
            digits();
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            whole = false;
            if (digits() == 0) {
                return Error();
            }
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            whole = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            if (digits() == 0) {
                return Error();
            }
        }
        if (whole) {
            if (negative) {
                std::int64_t value = 0;
                auto [ptr, ec] = std::from_chars(start, p_, value);
                if (ec == std::errc() && ptr == p_) {
                    return sax_.number_integer(value);
                }
            } else {
                std::uint64_t value = 0;
                auto [ptr, ec] = std::from_chars(start, p_, value);
                if (ec == std::errc() && ptr == p_) {
                    return sax_.number_unsigned(value);
                }
            }
        }
        text_.assign(start, static_cast<std::size_t>(p_ - start));
        // from_chars rounds as strtod does, several times faster; strtod takes the values it
        // refuses (too small, to 0 or a subnormal; too large, to infinity).
        double value = 0;
        if (auto [ptr, ec] = std::from_chars(start, p_, value); ec != std::errc() || ptr != p_) {
            value = std::strtod(text_.c_str(), nullptr);
        }
        if (!std::isfinite(value)) {
            return Error(); // too large for a double
        }
        return sax_.number_float(value, text_);
    }

    const char* p_;
    const char* end_;
    const char* begin_;
    Sax& sax_;
    std::string text_;
};

// Walks `text` with the handler; see SaxScanner.
template <class Sax> bool SaxParse(std::string_view text, Sax& sax) {
    return SaxScanner<Sax>(text, sax).Run();
}
// The same, with comments allowed.
template <class Sax> bool SaxParseWithComments(std::string_view text, Sax& sax) {
    return SaxScanner<Sax, true>(text, sax).Run();
}

} // namespace engine::json
