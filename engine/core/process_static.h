#pragma once
#include <functional>
#include <utility>

namespace engine {

namespace detail {
void registerStaticReset(std::function<void()> reset);
}

// Resets every process-wide value to its initial value (the test fixture does, between tests).
void resetProcessStatics();

// A process-wide value that keeps its value across scene loads, as game globals do,
// and that the test fixture can put back to where the process started.
template <class T>
class ProcessStatic {
public:
    explicit ProcessStatic(T initial = T()) : value_(initial) {
        detail::registerStaticReset([this, initial] { value_ = initial; });
    }
    ProcessStatic(const ProcessStatic&) = delete;

    ProcessStatic& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    T* operator->() { return &value_; }

    T& operator++() { return ++value_; }
    T operator++(int) { return value_++; }
    T& operator--() { return --value_; }
    T operator--(int) { return value_--; }
    template <class U>
    T& operator+=(const U& v) { return value_ += v; }
    template <class U>
    T& operator-=(const U& v) { return value_ -= v; }

private:
    T value_;
};

}  // namespace engine
