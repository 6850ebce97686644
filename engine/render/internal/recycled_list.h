#pragma once
// A list that keeps its elements when cleared, so the vectors inside them keep their
// storage: a frame plan refilled every frame allocates only when it grows past
// anything it has held before. Sorting and dropping change only the order the list
// reads in; each element stays where it was made, so the n-th one made in a frame
// reuses the storage of the n-th one made in the frame before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace engine::render_detail {

// T::recycle() empties an element for reuse, keeping its storage.
template <class T>
class RecycledList {
    template <class List, class Item>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        Iterator(List* list, std::size_t at) : list_(list), at_(at) {}
        Item& operator*() const { return (*list_)[at_]; }
        Item* operator->() const { return &(*list_)[at_]; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return at_ == o.at_; }

    private:
        List* list_;
        std::size_t at_;
    };

public:
    using iterator = Iterator<RecycledList, T>;
    using const_iterator = Iterator<const RecycledList, const T>;

    // The next element, emptied.
    T& add() {
        const std::size_t slot = made_++;
        if (slot == items_.size()) items_.emplace_back();
        order_.push_back(static_cast<std::uint32_t>(slot));
        T& item = items_[slot];
        item.recycle();
        return item;
    }
    void clear() {
        made_ = 0;
        order_.clear();
    }
    // Reads the list in the order `before` gives (a strict weak order).
    template <class Before>
    void sort(Before before) {
        std::sort(order_.begin(), order_.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return before(items_[a], items_[b]); });
    }
    // Drops the elements `keep` refuses, the rest in order.
    template <class Keep>
    void keepIf(Keep keep) {
        std::erase_if(order_, [&](std::uint32_t slot) { return !keep(items_[slot]); });
    }

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    T& operator[](std::size_t i) { return items_[order_[i]]; }
    const T& operator[](std::size_t i) const { return items_[order_[i]]; }
    const T& at(std::size_t i) const {
        if (i >= order_.size()) throw std::out_of_range("RecycledList::at");
        return (*this)[i];
    }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, order_.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, order_.size()}; }

private:
    std::vector<T> items_;
    std::vector<std::uint32_t> order_;  // of the elements made since the last clear
    std::size_t made_ = 0;
};

}  // namespace engine::render_detail
