#pragma once

#include "accounts/api/APIResponseBase.h"

#include <utility>

namespace marivel {

// The completion record of one server call, returned at once by the call and completed when
// the reply has been taken in. `T` is the call's typed result (bool for writes, an optional
// record or list for reads); it keeps its default value when the call puts none in.
template <class T> class APIResponse : public APIResponseBase {
public:
    const T& GetData() const { return _data; }

    // Completes the record from a finished request with the call's data.
    void SetFromRequest(const engine::HttpResponse& response, T data = T{}) {
        if (IsComplete()) {
            return;
        }
        _data = std::move(data);
        TakeRequest(response);
    }

private:
    T _data{};
};

} // namespace marivel
