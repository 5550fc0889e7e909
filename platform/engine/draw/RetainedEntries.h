#pragma once

namespace engine {

// For the caches that hold one reference to each engine object they map: releases and erases every entry
// whose object satisfies `predicate`.
template <class Map, class Predicate>
void releaseEntriesIf(Map& map, Predicate predicate) {
    for (auto it = map.begin(); it != map.end();) {
        if (predicate(it->second)) {
            it->second->release();
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Entries whose object nothing but the cache holds.
template <class Map>
void releaseUnusedEntries(Map& map) {
    releaseEntriesIf(map, [](const auto* object) { return object->getReferenceCount() == 1; });
}

}  // namespace engine
