#pragma once

namespace marivel {

// The deep-link service. Until its link handling is built, opening the Dazid references of
// the current story is recorded as a seam.
class DeepLinkManager {
public:
    static void AttemptToHVLink();
};

} // namespace marivel
