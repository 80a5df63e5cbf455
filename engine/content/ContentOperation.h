#pragma once

#include "engine/core/AsyncOperation.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// What drives the catalog's pending work; blocking waits call it in a loop.
class ContentPump {
public:
    virtual ~ContentPump() = default;
    virtual void Update() = 0;
    virtual double DefaultTimeoutSeconds() const = 0;
};

// An operation of the content catalog: it completes on the main thread in
// ContentCatalog::Update (or inside a blocking wait), exactly once, with
// success or an error text. Failures never leave a waiter waiting.
class ContentOperation : public AsyncOperation {
public:
    bool Succeeded() const { return IsDone() && error_.empty(); }
    const std::string& Error() const { return error_; }

    // Blocks until the operation has ended, driving the catalog's transfers
    // itself (so it also works before any frame loop runs). After
    // `timeoutSeconds` (default: the catalog's setting) the operation ends
    // failed with a time-out error. Returns Succeeded().
    bool WaitForCompletion(std::optional<double> timeoutSeconds = std::nullopt);

protected:
    friend class ContentCatalog;
    friend class ContentCatalogState;

    void Succeed() { Complete(); }
    void Fail(std::string error);

    std::weak_ptr<ContentPump> pump_;

private:
    std::string error_;
};

} // namespace engine
