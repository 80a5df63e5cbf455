#pragma once

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

// Skeleton documents by catalog key, each parsed once with its sheet's
// picture and shared by every skeleton that shows it. A document that cannot
// be loaded or read is logged with the place of the problem and gives data
// with no bones and no animations, so its skeletons play nothing.
class SkeletonDataCache {
public:
    static std::shared_ptr<const SkeletonData> Get(const std::string& key);
    // Parses a document given as text, loading its sheet from the catalog.
    static std::shared_ptr<const SkeletonData> FromText(const std::string& key, const std::string& text);
    static void Clear();
};

} // namespace engine
