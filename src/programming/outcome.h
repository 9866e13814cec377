// What an operation that may be refused gives: its value, or in words why there is none
// ("exists already (--force replaces it)"). The code that finds the reason writes
// nothing; the command line says it, in one place (Say, files/command_files.h).
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace veldaru {

// The value of an operation that gives nothing but whether it went.
struct Done {};

template <typename T = Done>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}  // NOLINT: a value is an outcome
  static Outcome Refused(std::string why) {
    Outcome o;
    o.why_ = std::move(why);
    return o;
  }

  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  T& operator*() { return *value_; }
  const T* operator->() const { return &*value_; }
  // Why there is no value; "" when there is one.
  const std::string& Why() const { return why_; }

 private:
  Outcome() = default;
  std::optional<T> value_;
  std::string why_;
};

// The outcome of an operation that went.
inline Outcome<> Went() {
  return Done{};
}

}  // namespace veldaru
