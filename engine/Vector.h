/*
 * Wraps a std::vector of raw pointers and pairs every stored pointer with one retain, so an object
 * stored twice is counted twice. Single-element changes retain the new object before it goes in
 * and take the old pointer out of the storage before its release, because a release can destroy
 * the object. Swaps, move construction and sorting only shuffle pointers and leave the counts
 * alone. Because null is refused on the way in, the loops that retain and release dereference
 * elements without a check.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// A vector of Ref pointers that holds a reference to each element: adding
// retains, removing (or destroying the vector) releases. Null is never stored.
template <class T>
class Vector {
    static_assert(std::is_pointer_v<T>, "engine::Vector holds pointers to Ref objects");

  public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(std::initializer_list<T> items) {
        for (T item : items) pushBack(item);
    }
    // Copying the raw pointers adds no counts, so retainAll gives this vector its own reference to
    // each element.
    Vector(const Vector& other) : data_(other.data_) { retainAll(); }
    Vector(Vector&& other) noexcept : data_(std::move(other.data_)) { other.data_.clear(); }
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The copy retains the new elements first; after the swap it holds the old ones and
            // releases them when the block ends. An object in both vectors therefore stays alive
            // throughout.
            Vector copy(other);
            swap(copy);
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            data_ = std::move(other.data_);
            other.data_.clear();
        }
        return *this;
    }
    ~Vector() { clear(); }

    void swap(Vector& other) noexcept { data_.swap(other.data_); }

    size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    void reserve(size_t n) { data_.reserve(n); }

    T at(size_t index) const { return data_.at(index); }
    T front() const { return data_.front(); }
    T back() const { return data_.back(); }
    bool contains(T object) const { return std::find(data_.begin(), data_.end(), object) != data_.end(); }
    // The index of the object, or -1.
    long getIndex(T object) const {
        auto it = std::find(data_.begin(), data_.end(), object);
        return it == data_.end() ? -1 : static_cast<long>(it - data_.begin());
    }

    void pushBack(T object) {
        if (object == nullptr) return;
        object->retain();
        data_.push_back(object);
    }
    void pushBack(const Vector& other) {
        for (T item : other) pushBack(item);
    }
    void insert(size_t index, T object) {
        if (object == nullptr) return;
        object->retain();
        // The index is capped at the size: inserting at 10 into three elements appends at 3.
        data_.insert(data_.begin() + static_cast<std::ptrdiff_t>(std::min(index, data_.size())), object);
    }
    void popBack() {
        if (data_.empty()) return;
        T last = data_.back();
        data_.pop_back();
        last->release();
    }
    // Removes the first occurrence (or all of them).
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = data_.begin(); it != data_.end();) {
            if (*it == object) {
                it = data_.erase(it);
                // One release per erased slot, matching the retain that each occurrence got when
                // it was stored.
                object->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    iterator erase(iterator position) {
        T object = *position;
        auto next = data_.erase(position);
        object->release();
        return next;
    }
    void erase(size_t index) {
        if (index < data_.size()) erase(data_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    void replace(size_t index, T object) {
        if (object == nullptr || index >= data_.size()) return;
        // Retaining first matters when the new object is the one already in the slot: releasing
        // first could destroy it.
        object->retain();
        T old = data_[index];
        data_[index] = object;
        old->release();
    }
    void clear() {
        std::vector<T> old;
        // The member is already empty when the releases run, so code triggered by a destructor
        // sees an empty vector rather than half-released pointers.
        old.swap(data_);
        for (T item : old) item->release();
    }

    iterator begin() { return data_.begin(); }
    iterator end() { return data_.end(); }
    const_iterator begin() const { return data_.begin(); }
    const_iterator end() const { return data_.end(); }

    // Element order can change without touching the counts.
    template <class Compare>
    void stableSort(Compare compare) {
        std::stable_sort(data_.begin(), data_.end(), compare);
    }

  private:
    void retainAll() {
        for (T item : data_) item->retain();
    }
    std::vector<T> data_;
};

}  // namespace engine
