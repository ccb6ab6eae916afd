#pragma once
// The engine's one way to report a failure. An operation that can fail returns Result<T>: its
// value, or a Failure carrying one plain line that names what is wrong (the file, the field, the
// value) so that callers can show it or log it as it stands. Status is Result<void>.
//
//   Result<std::unique_ptr<Font>> font = Font::Load(path);
//   if (!font) return Fail("font: " + font.Error());
//   Use(**font);
//
// Exceptions stay inside the module that throws them (a JSON parser, std::filesystem); what
// crosses a module boundary is a Result. Game code absorbs failures and logs them.
#include <cassert>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace engine {

class Failure {
 public:
  // A line break in the message (inside a name or a value it quotes from outside) is shown as
  // \n or \r, so that the message stays one line wherever it is printed or logged.
  explicit Failure(std::string message) : message_(std::move(message)) {
    for (std::size_t at = message_.find_first_of("\n\r"); at != std::string::npos;
         at = message_.find_first_of("\n\r", at)) {
      message_.replace(at, 1, message_[at] == '\n' ? "\\n" : "\\r");
    }
  }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

inline Failure Fail(std::string message) { return Failure(std::move(message)); }

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}            // NOLINT: implicit by design
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Value() & {
    assert(Ok());
    return std::get<0>(state_);
  }
  const T& Value() const& {
    assert(Ok());
    return std::get<0>(state_);
  }
  T&& Value() && {
    assert(Ok());
    return std::get<0>(std::move(state_));
  }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  T ValueOr(T fallback) const& { return Ok() ? Value() : std::move(fallback); }

  // The message of a failure; empty for a value.
  const std::string& Error() const {
    static const std::string kNone;
    return Ok() ? kNone : std::get<1>(state_).Message();
  }
  // The failure as it is, to hand it on unchanged (`return result.TakeFailure();`).
  Failure TakeFailure() const { return Failure(Error()); }

 private:
  std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failed_(true), message_(failure.Message()) {}  // NOLINT: implicit by design

  bool Ok() const { return !failed_; }
  explicit operator bool() const { return Ok(); }
  const std::string& Error() const { return message_; }
  Failure TakeFailure() const { return Failure(message_); }

 private:
  bool failed_ = false;
  std::string message_;
};

using Status = Result<void>;

inline Status Ok() { return {}; }

}  // namespace engine
