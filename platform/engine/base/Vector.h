/*
 * Wraps a std::vector of raw pointers and ties one retain() and one release() to each stored slot,
 * so an object held in two slots carries two references. Calls that add an element retain it
 * before storing, and calls that drop one take it out of the storage before releasing it, so a
 * destructor run by that release finds the element already gone. Lookups hand out borrowed
 * pointers, and swaps and reversals leave the counts alone. T must be a pointer type whose target
 * has retain() and release().
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// An ordered container of engine objects that holds a reference to each element: inserting retains, removing,
// replacing, clearing and destroying release. Copies retain every element again. Null pointers are not
// stored. Out-of-range positions are ignored by the modifiers and give null from `at`.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;
    using reverse_iterator = typename std::vector<T>::reverse_iterator;
    using const_reverse_iterator = typename std::vector<T>::const_reverse_iterator;

    Vector() = default;
    explicit Vector(std::size_t capacity) { data_.reserve(capacity); }
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    // The references travel with the storage, so no count changes. Clearing the source makes sure
    // its destructor releases nothing.
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The new elements are retained here before the old ones are released, when `copy`
            // leaves the scope. An object present in both containers therefore never drops to zero
            // references in between.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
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
    const_iterator cbegin() const { return data_.cbegin(); }
    const_iterator cend() const { return data_.cend(); }
    reverse_iterator rbegin() { return data_.rbegin(); }
    reverse_iterator rend() { return data_.rend(); }
    const_reverse_iterator rbegin() const { return data_.rbegin(); }
    const_reverse_iterator rend() const { return data_.rend(); }

    std::size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    std::size_t capacity() const { return data_.capacity(); }
    void reserve(std::size_t n) { data_.reserve(n); }

    T at(std::size_t index) const { return index < data_.size() ? data_[index] : nullptr; }
    T front() const { return data_.empty() ? nullptr : data_.front(); }
    T back() const { return data_.empty() ? nullptr : data_.back(); }
    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    // Position of the first occurrence, or -1.
    long getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }
    const_iterator find(T object) const { return std::find(data_.begin(), data_.end(), object); }
    iterator find(T object) { return std::find(data_.begin(), data_.end(), object); }
    const std::vector<T>& asStdVector() const { return data_; }

    void pushBack(T object) {
        if (!object) return;
        object->retain();
        data_.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T object : other.data_) pushBack(object);
    }
    void insert(std::size_t index, T object) {
        // An index equal to the size is accepted and appends: with 3 elements, 3 inserts at the
        // end and 4 is ignored.
        if (!object || index > data_.size()) return;
        object->retain();
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(index), object);
    }
    void replace(std::size_t index, T object) {
        if (!object || index >= data_.size()) return;
        // Retaining first matters when an element is replaced by itself: its count goes from 1 to
        // 2 and back to 1 instead of reaching zero.
        object->retain();
        std::swap(data_[index], object);
        // After the swap `object` is the former element, whose reference the slot owned.
        object->release();
    }
    void popBack() {
        if (data_.empty()) return;
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    // Removes the element at the position; returns the iterator after it.
    iterator erase(iterator position) {
        // The position must point at an element, not at end(). The pointer is saved first because
        // the erase overwrites or drops its slot.
        T object = *position;
        iterator next = data_.erase(position);
        object->release();
        return next;
    }
    void erase(std::size_t index) {
        if (index < data_.size()) erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Removes the first occurrence, or every occurrence with removeAll.
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                // The returned iterator already stands on the following element, so advancing it
                // here would skip one of two adjacent duplicates.
                it = erase(it);
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    void clear() {
        // The storage is emptied before the first release, so code run by a destructor sees an
        // empty container instead of half-released pointers.
        std::vector<T> old;
        old.swap(data_);
        for (T object : old) object->release();
    }
    void reverse() { std::reverse(data_.begin(), data_.end()); }
    void swap(Vector& other) noexcept { data_.swap(other.data_); }
    void swap(std::size_t a, std::size_t b) {
        if (a < data_.size() && b < data_.size()) std::swap(data_[a], data_[b]);
    }

private:
    void retainAll() {
        for (T object : data_) object->retain();
    }

    std::vector<T> data_;
};

}  // namespace engine
