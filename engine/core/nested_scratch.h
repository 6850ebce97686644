#pragma once
// Scratch lists for work that runs often and may nest (a hook called from inside it can
// start the same work again): each nesting level borrows its own list, and the lists keep
// their storage, so a steady frame allocates nothing for them.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class NestedScratch {
public:
    class Lease {
    public:
        Lease(NestedScratch& owner, std::vector<T>& list) : owner_(owner), list_(list) {}
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() { --owner_.depth_; }
        std::vector<T>& list() { return list_; }

    private:
        NestedScratch& owner_;
        std::vector<T>& list_;
    };

    // An empty list, the caller's until the lease ends (leases end in reverse order).
    Lease borrow() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        std::vector<T>& list = lists_[depth_++];
        list.clear();
        return Lease(*this, list);
    }

private:
    std::deque<std::vector<T>> lists_;  // a deque: lent lists stay put while deeper levels add more
    std::size_t depth_ = 0;
};

}  // namespace engine
