#pragma once

#include "engine/content/ContentOperation.h"

#include <functional>
#include <utility>

namespace engine {

// A question to the catalog answered once no catalog load is in flight (at
// once when none is): the locations of a key, its download size.
template <class T> class ContentQuery : public ContentOperation {
public:
    const T& Result() const { return result_; }

private:
    friend class ContentCatalog;
    friend class ContentCatalogState;

    T result_{};
    std::function<void(ContentQuery&)> answer_;
};

} // namespace engine
