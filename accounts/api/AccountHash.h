#pragma once

#include <string>
#include <string_view>

namespace marivel {

// The account service's hashes: MD5 over the text's 7-bit ASCII form, where every character
// outside ASCII counts as "?", written as 32 lower-case hex digits.
class AccountHash {
public:
    static std::string MD5Hash(std::string_view utf8Text);
    // The text as the hash sees it: each non-ASCII UTF-8 character becomes one "?".
    static std::string AsciiForm(std::string_view utf8Text);
};

} // namespace marivel
