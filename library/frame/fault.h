// The library's error trap, as values: a step that can fail returns a Fault, and the trapped
// body returns at once with the first one it gets, so that the export's recovery runs.
// Both types are [[nodiscard]], so an unchecked step does not compile in the test build.
#pragma once

#include <optional>
#include <utility>

namespace filedeck {

// A failed file or system operation, with its DOS error number. No fault is number 0.
struct [[nodiscard]] Fault {
    int error = 0;

    static Fault none() { return {}; }
    explicit operator bool() const { return error != 0; }
};

// A step that gives a value or fails.
template <class T> class [[nodiscard]] Checked {
  public:
    Checked(T value) : value_(std::move(value)) {}
    Checked(Fault fault) : fault_(fault) {}

    bool ok() const { return !fault_; }
    Fault fault() const { return fault_; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }

  private:
    std::optional<T> value_;
    Fault fault_;
};

} // namespace filedeck
