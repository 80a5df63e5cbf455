#pragma once

#include <string>

namespace marivel {

// One error of a server reply: its key and its text.
struct APIResponseError {
    std::string Key;
    std::string Error;
};

} // namespace marivel
