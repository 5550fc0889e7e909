#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A hash map from keys to engine objects that holds a reference to each value: inserting retains, replacing,
// erasing, clearing and destroying release. Null values are not stored.
template <class K, class V>
class Map {
public:
    using iterator = typename std::unordered_map<K, V>::iterator;
    using const_iterator = typename std::unordered_map<K, V>::const_iterator;

    Map() = default;
    Map(const Map& other) : data_(other.data_) { retainAll(); }
    Map(Map&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~Map() { clear(); }

    Map& operator=(const Map& other) {
        if (this != &other) {
            Map copy(other);
            data_.swap(copy.data_);
        }
        return *this;
    }
    Map& operator=(Map&& other) noexcept {
        if (this != &other) {
            clear();
            data_.swap(other.data_);
        }
        return *this;
    }

    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    std::size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    bool contains(const K& key) const { return data_.find(key) != data_.end(); }
    const_iterator find(const K& key) const { return data_.find(key); }
    iterator find(const K& key) { return data_.find(key); }

    // The value under the key, or null.
    V at(const K& key) const {
        auto it = data_.find(key);
        return it == data_.end() ? nullptr : it->second;
    }
    std::vector<K> keys() const {
        std::vector<K> result;
        result.reserve(data_.size());
        for (const auto& entry : data_) result.push_back(entry.first);
        return result;
    }

    // Stores the value under the key, replacing (and releasing) any value there.
    void insert(const K& key, V object) {
        if (!object) return;
        object->retain();
        auto it = data_.find(key);
        if (it == data_.end()) {
            data_.emplace(key, object);
        } else {
            std::swap(it->second, object);
            object->release();
        }
    }
    // Removes the key; returns how many values were removed (0 or 1).
    std::size_t erase(const K& key) {
        auto it = data_.find(key);
        if (it == data_.end()) return 0;
        erase(it);
        return 1;
    }
    iterator erase(const_iterator position) {
        V object = position->second;
        iterator next = data_.erase(position);
        object->release();
        return next;
    }
    void clear() {
        std::unordered_map<K, V> old;
        old.swap(data_);
        for (auto& entry : old) entry.second->release();
    }

private:
    void retainAll() {
        for (auto& entry : data_) entry.second->retain();
    }

    std::unordered_map<K, V> data_;
};

}  // namespace engine
