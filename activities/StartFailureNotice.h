#pragma once

#include <functional>
#include <string>

namespace marivel {

// The notice an activity shows when its content cannot be loaded: a plain, untranslated text
// with the activity's title below and OK, which runs `onOk` (the controller's Exit).
class StartFailureNotice {
public:
    static constexpr const char* Text = "Error when downloading story data, Please try again later.";

    static void Show(const std::string& title, std::function<void()> onOk);
};

} // namespace marivel
