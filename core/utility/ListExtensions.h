#pragma once

#include "engine/core/Random.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace marivel::Utility {

struct ListExtensions {
    // In-place shuffle: n = count; while n > 1: k = random in [0, n); n--; swap(k, n).
    // Draws from the engine's one random generator, so a test seed repeats it.
    template <class T> static void Shuffle(std::vector<T>& list) {
        auto n = static_cast<int>(list.size());
        while (n > 1) {
            int k = engine::Random::Range(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

    // Consecutive sublists of `itemsPerSublist` items; the last holds what remains.
    template <class T>
    static std::vector<std::vector<T>> SplitIntoSublists(const std::vector<T>& list,
                                                         std::size_t itemsPerSublist) {
        std::vector<std::vector<T>> out;
        if (itemsPerSublist == 0) {
            return out;
        }
        for (std::size_t start = 0; start < list.size(); start += itemsPerSublist) {
            auto end = std::min(list.size(), start + itemsPerSublist);
            out.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(start),
                             list.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return out;
    }
};

} // namespace marivel::Utility
