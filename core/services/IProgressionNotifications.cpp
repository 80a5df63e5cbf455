#include "core/services/IProgressionNotifications.h"

#include "core/registry/NotBuilt.h"

namespace marivel {

namespace {
struct NotBuiltProgressionNotifications : IProgressionNotifications {
    bool IsNotBuilt() const override { return true; }
    void ShowNotifications() override { NotBuilt::Record("MetaProgression.ShowNotifications"); }
};
} // namespace

std::shared_ptr<IProgressionNotifications> IProgressionNotifications::MakeNotBuilt() {
    return std::make_shared<NotBuiltProgressionNotifications>();
}

} // namespace marivel
