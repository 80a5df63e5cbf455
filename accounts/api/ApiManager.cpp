#include "accounts/api/ApiManager.h"

#include "core/Seams.h"

namespace marivel {

void ApiManager::CheckTokenExpiration() {
    Seams::Record("ApiManager.CheckTokenExpiration");
}

} // namespace marivel
