#pragma once
// A list that keeps its elements when cleared, so the vectors inside them keep their
// storage: a frame plan refilled every frame allocates only when it grows past
// anything it has held before.
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::render_detail {

// T::recycle() empties an element for reuse, keeping its storage.
template <class T>
class RecycledList {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    // The next element, emptied.
    T& add() {
        if (size_ == items_.size()) items_.emplace_back();
        T& item = items_[size_++];
        item.recycle();
        return item;
    }
    void clear() { size_ = 0; }
    // Drops the elements `keep` refuses, the rest in order; swapping keeps every storage.
    template <class Keep>
    void keepIf(Keep keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i)
            if (keep(items_[i])) {
                if (kept != i) std::swap(items_[kept], items_[i]);
                ++kept;
            }
        size_ = kept;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("RecycledList::at");
        return items_[i];
    }
    T& back() { return items_[size_ - 1]; }
    iterator begin() { return items_.begin(); }
    iterator end() { return items_.begin() + static_cast<std::ptrdiff_t>(size_); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.begin() + static_cast<std::ptrdiff_t>(size_); }

private:
    std::vector<T> items_;
    std::size_t size_ = 0;
};

}  // namespace engine::render_detail
