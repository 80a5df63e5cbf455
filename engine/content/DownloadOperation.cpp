/*
 * Cancels a download by aborting the requests of its bundles before ending the operation as
 * failed.
 */
#include "engine/content/DownloadOperation.h"

namespace engine {

void DownloadOperation::Abort() {
    if (IsDone()) {
        return;
    }
    for (const auto& fetch : fetches_) {
        if (fetch->request) {
            fetch->request->Abort();
        }
    }
    Fail("Download of " + key_ + " aborted");
}

} // namespace engine
