#pragma once

#include "core/windows/ButtonIconSet.h"
#include "engine/core/Component.h"

#include <map>
#include <string>
#include <vector>

namespace marivel {

// The named button looks of a scene. The component created last is the one in use.
class ButtonIconSetManager : public engine::Component {
public:
    static ButtonIconSetManager* instance() { return instance_.Get(); }

    std::vector<ButtonIconSet> buttonIconSets;
    std::map<std::string, ButtonIconSet> buttonIconSetsByName;

    // The set of that name from the current instance; KeyNotFoundError when there is no
    // such set (or no manager).
    static const ButtonIconSet& GetButtonIconSetByName(const std::string& name);

    // Template data: sprites by name; a name the sprite library does not know is logged and
    // leaves that picture empty.
    void SetButtonIconSets(const std::vector<ButtonIconSetEntry>& entries);

    std::string TypeName() const override { return "ButtonIconSetManager"; }

protected:
    // Becomes the instance and fills the table in list order; a second set of the same name
    // raises std::invalid_argument and the sets after it are left out.
    void Awake() override;

private:
    static inline engine::Ref<ButtonIconSetManager> instance_{};
};

} // namespace marivel
