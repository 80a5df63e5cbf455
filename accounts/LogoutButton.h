#pragma once

#include "engine/core/Component.h"

#include <string>

namespace marivel {

// A button's log-out and delete-account operations for template data. It hides its own object
// when created, so it acts only where something shows it again.
class LogoutButton : public engine::Component {
public:
    // Signs the parent out.
    void Click();
    // Asks the server to delete the signed-in account.
    void Delete();

    std::string TypeName() const override { return "LogoutButton"; }

protected:
    void Awake() override;
};

} // namespace marivel
