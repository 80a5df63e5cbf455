/*
 * Supplies the not-built prompt maker, which records each request and creates no prompt.
 */
#include "core/downloads/ReadDownloadPrompt.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltPrompts : IReadDownloadPrompts {
    bool IsNotBuilt() const override { return true; }
    IReadDloadController* Create() override {
        NotBuilt::Record("ReadDloadController.Create()");
        // Callers must check for null before they set up or show the prompt.
        return nullptr;
    }
};
} // namespace

std::shared_ptr<IReadDownloadPrompts> IReadDownloadPrompts::MakeNotBuilt() {
    return std::make_shared<NotBuiltPrompts>();
}

} // namespace marivel
