/*
 * Map helpers that search once with find and then work through the iterator, so a lookup never
 * inserts a missing key.
 */
#pragma once

#include <map>

namespace marivel::Utility {

struct ExtensionMethodDictionary {
    // V is deduced from orElse: with a map of doubles and a fallback of 0, a stored 2.5 comes back
    // as 2.
    template <class Map, class K, class V>
    static V GetIfExists(const Map& dictionary, const K& key, V orElse) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? orElse : it->second;
    }

    // d[k] += v when present, else d[k] = v.
    template <class Map, class K, class V> static void AddAccumulate(Map& dictionary, const K& key, V value) {
        auto it = dictionary.find(key);
        if (it == dictionary.end()) {
            dictionary.emplace(key, value);
        } else {
            it->second = it->second + value;
        }
    }
};

} // namespace marivel::Utility
