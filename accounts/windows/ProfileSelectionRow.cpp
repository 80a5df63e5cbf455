/*
 * Builds a row under the given parent and returns the cacher's result unchecked.
 */
#include "accounts/windows/ProfileSelectionRow.h"

#include "core/prefabs/PrefabCacher.h"

namespace marivel {

ProfileSelectionRow* ProfileSelectionRow::Create(engine::Transform* parentTransform) {
    return PrefabCacher::CreateInstance<ProfileSelectionRow>(TemplateName, parentTransform);
}

} // namespace marivel
