#include "core/DeepLinkManager.h"

#include "core/Seams.h"

namespace marivel {

void DeepLinkManager::AttemptToHVLink() {
    Seams::Record("DeepLinkManager.AttemptToHVLink");
}

} // namespace marivel
