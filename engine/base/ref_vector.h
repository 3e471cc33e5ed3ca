/*
 * Keeps a vector of raw pointers in step with the objects' reference counts: a slot added takes
 * one reference and a slot removed gives one back, so an object listed twice is held twice. Copies
 * retain, while moves and swaps carry the references along with the pointers. Null is refused on
 * the way in, so null from a lookup means there is no such element.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// A list of Ref-derived objects that holds one reference on each element.
template <typename T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            // The copy retains the new elements before the old ones are released, so an object in
            // both lists never drops to zero in between.
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* object) {
        if (object == nullptr) {
            return;
        }
        object->retain();
        items_.push_back(object);
    }
    void insert(size_t index, T* object) {
        if (object == nullptr) {
            return;
        }
        object->retain();
        // An index past the end is clamped: 9 in a list of three inserts at 3, just as pushBack
        // would.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                      object);
    }
    void erase(size_t index) {
        if (index >= items_.size()) {
            return;
        }
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        // Released last, because this may destroy the object and run code that looks at this list,
        // which by now no longer shows it.
        object->release();
    }
    // Removes the first occurrence; returns whether it was there.
    bool eraseObject(T* object) {
        const auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end()) {
            return false;
        }
        items_.erase(it);
        object->release();
        return true;
    }
    void clear() {
        // The list is emptied before the first release, so code run by a dying object cannot
        // disturb the loop over the old elements.
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) {
            object->release();
        }
    }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }

    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    // Index of the first occurrence, or size() when absent.
    size_t indexOf(const T* object) const {
        return static_cast<size_t>(std::find(items_.begin(), items_.end(), object) -
                                   items_.begin());
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const std::vector<T*>& data() const { return items_; }

private:
    void retainAll() {
        for (T* object : items_) {
            object->retain();
        }
    }

    std::vector<T*> items_;
};

}  // namespace engine
