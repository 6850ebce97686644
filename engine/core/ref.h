#pragma once
#include "engine/core/handle.h"

namespace engine {

// Weak reference to an object or component: reads as null once the target is
// destroyed, so "missing references are skipped" is a plain null check.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Tracked*>(target)->handleId() : HandleId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return static_cast<T*>(handles::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    void reset() { id_ = {}; }
    HandleId id() const { return id_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    HandleId id_;
};

}  // namespace engine
