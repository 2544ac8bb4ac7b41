#pragma once

#include <optional>
#include <string>
#include <utility>

namespace quorv::usb {

// The error of a recorder operation: a text as the link library or the operation gave it.
struct Failure {
    std::string text;
};

// Success with nothing to carry.
struct Done {};

// A value or the Failure that stopped it.
template <class T>
class Expected {
public:
    Expected(T value) : value_(std::move(value)) {}
    Expected(Failure failure) : error_(std::move(failure.text)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace quorv::usb
