#include "core/services/IReferenceListWindow.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltReferenceList : IReferenceListWindow {
    bool IsNotBuilt() const override { return true; }
    void Show(const std::vector<std::pair<std::string, std::string>>& references) override {
        // Only the number of references is kept, not their titles: two entries give
        // "ScriptureLinkListDialog.Create().Show(2 references)".
        NotBuilt::Record("ScriptureLinkListDialog.Create().Show(" + std::to_string(references.size()) +
                         " references)");
    }
};
} // namespace

std::shared_ptr<IReferenceListWindow> IReferenceListWindow::MakeNotBuilt() {
    return std::make_shared<NotBuiltReferenceList>();
}

} // namespace marivel
