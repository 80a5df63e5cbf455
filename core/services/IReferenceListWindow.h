#pragma once

#include "core/registry/Link.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace marivel {

// The list dialog of a story's references (ScriptureLinkListDialog), shown when a story has
// more than one reference to open in the reading app.
struct IReferenceListWindow : LinkInterface {
    // Each reference as its shown title and its reading-app reference.
    virtual void Show(const std::vector<std::pair<std::string, std::string>>& references) = 0;

    static std::shared_ptr<IReferenceListWindow> MakeNotBuilt();
};

} // namespace marivel
