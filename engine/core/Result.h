#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// An expected failure as a value: a read, parse or decode that can fail on outside input returns
// either its value or the message that says why there is none. Programming errors still throw,
// and so does asking a failed result for its value.
//
//     Result<Picture> decoded = PngCodec::Decode(bytes);
//     if (!decoded) { Log::Error("Cannot show the picture: " + decoded.error()); return; }
//     Show(*decoded);
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    // A failure; an empty message becomes "failed", so a failed result always says something.
    static Result Failure(std::string error) {
        Result result;
        result.error_ = error.empty() ? "failed" : std::move(error);
        return result;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    // Empty when the result holds a value.
    const std::string& error() const { return error_; }

    T& value() & { return Checked(), *value_; }
    const T& value() const& { return Checked(), *value_; }
    T&& value() && { return Checked(), std::move(*value_); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T ValueOr(T fallback) const& { return Ok() ? *value_ : std::move(fallback); }
    T ValueOr(T fallback) && { return Ok() ? std::move(*value_) : std::move(fallback); }

private:
    Result() = default;
    void Checked() const {
        if (!value_) {
            throw std::logic_error("the value of a failed result was asked for: " + error_);
        }
    }

    std::optional<T> value_;
    std::string error_;
};

// The same for an operation that has nothing to return but can fail.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    static Result Failure(std::string error) {
        Result result;
        result.error_ = error.empty() ? "failed" : std::move(error);
        return result;
    }
    bool Ok() const { return error_.empty(); }
    explicit operator bool() const { return Ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

} // namespace engine
