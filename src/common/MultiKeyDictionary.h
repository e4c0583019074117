#pragma once

#include <unordered_map>

// A dictionary from T1 to inner dictionaries from T2 to T3. Indexing with a missing key stores an
// empty inner dictionary for it first, as unordered_map's operator[] does.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    // Whether the inner dictionary for key1 exists and holds key2. Creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};
