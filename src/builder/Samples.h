#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace builder {

// A waveform as a source gives it: values, and for a two-column file the time of each, which
// then rises strictly. Without times the values are evenly spaced.
struct Samples {
    std::vector<double> values;
    std::vector<double> times;
};

// A result, or the message that says why there is none.
template <class T>
class Outcome {
public:
    Outcome(T value) : value_(std::move(value)) {}
    static Outcome Failure(std::string message) { return Outcome(std::move(message), 0); }

    explicit operator bool() const { return value_.has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const std::string& Message() const { return message_; }

private:
    Outcome(std::string message, int) : message_(std::move(message)) {}

    std::optional<T> value_;
    std::string message_;
};

} // namespace builder
