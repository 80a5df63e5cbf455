#pragma once

#include "engine/content/ContentOperation.h"
#include "engine/content/ContentRequest.h"

#include <memory>
#include <string>

namespace engine {

// The load of one catalog document from its address. A document that does
// not parse or validate is refused as a whole: the loaded catalogs stay as
// they were.
class CatalogLoadOperation : public ContentOperation {
public:
    CatalogLoadOperation(std::string address, bool installed)
        : address_(std::move(address)), installed_(installed) {}

    const std::string& Address() const { return address_; }
    bool IsInstalled() const { return installed_; }

private:
    friend class ContentCatalog;
    friend class ContentCatalogState;

    std::string address_;
    bool installed_;
    std::shared_ptr<ContentRequest> request_;
};

using CatalogLoadHandle = std::shared_ptr<CatalogLoadOperation>;

} // namespace engine
