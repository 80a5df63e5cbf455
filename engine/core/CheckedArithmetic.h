#pragma once

#include <concepts>
#include <limits>

namespace engine {

// Adds `amount` to `total`; false (and `total` unchanged) when the sum does not fit.
template <std::integral T> [[nodiscard]] bool CheckedAdd(T& total, T amount) {
    T sum{};
    if (__builtin_add_overflow(total, amount, &sum)) {
        return false;
    }
    total = sum;
    return true;
}

// The sum, held at the type's largest or smallest value when it would not fit: counts that
// only grow stop at their limit instead of wrapping to a negative number.
template <std::integral T> [[nodiscard]] T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum)) {
        return sum;
    }
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace engine
