#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace marivel {

// Text of a key for error messages; enums give their name through an
// overload of KeyText found by argument-dependent lookup.
template <class K> std::string KeyText(const K& key) {
    if constexpr (std::is_convertible_v<K, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else {
        std::ostringstream out;
        out << key;
        return out.str();
    }
}

// Raised when a key is read that the dictionary does not hold.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

template <class K, class V> struct SerializableKeyValuePair {
    K key;
    V value;
    SerializableKeyValuePair(K k, V v) : key(std::move(k)), value(std::move(v)) {}
};

// An ordered list of key-value pairs with linear look-up. The first pair of
// a key wins, adding a present key does nothing, and setting a key moves its
// pair to the end. Editor data may hold duplicate keys.
template <class K, class V> class SerializableDictionary {
public:
    using Pair = SerializableKeyValuePair<K, V>;

    bool Exists(const K& key) const {
        for (const auto& pair : _keyValuePairs) {
            if (pair.key == key) {
                return true;
            }
        }
        return false;
    }

    void Add(const K& key, V value) {
        if (!Exists(key)) {
            _keyValuePairs.emplace_back(key, std::move(value));
        }
    }

    // Removes every pair of the key, scanning from the last.
    void Remove(const K& key) {
        for (auto i = _keyValuePairs.size(); i-- > 0;) {
            if (_keyValuePairs[i].key == key) {
                _keyValuePairs.erase(_keyValuePairs.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }

    const V& Get(const K& key) const {
        for (const auto& pair : _keyValuePairs) {
            if (pair.key == key) {
                return pair.value;
            }
        }
        using marivel::KeyText;
        throw KeyNotFoundError(KeyText(key) + " not found in SerializableDictionary");
    }

    // The indexer's write: the pair of a written key always ends up last.
    void Set(const K& key, V value) {
        Remove(key);
        Add(key, std::move(value));
    }

    bool TryGetValue(const K& key, V& value) const {
        if (Exists(key)) {
            value = Get(key);
            return true;
        }
        value = V{};
        return false;
    }

    // First source wins: keys already present keep their values.
    void AddOtherDictionaryKVPs(const SerializableDictionary& other) {
        for (const auto& pair : other._keyValuePairs) {
            Add(pair.key, pair.value);
        }
    }

    void RemoveOtherDictionaryKVPs(const SerializableDictionary& other) {
        for (const auto& pair : other._keyValuePairs) {
            Remove(pair.key);
        }
    }

    // Editor data: appends a pair as stored, duplicates included.
    void AppendRaw(K key, V value) { _keyValuePairs.emplace_back(std::move(key), std::move(value)); }

    const std::vector<Pair>& Pairs() const { return _keyValuePairs; }
    std::size_t Count() const { return _keyValuePairs.size(); }

private:
    std::vector<Pair> _keyValuePairs;
};

} // namespace marivel
