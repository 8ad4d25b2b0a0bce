#pragma once

#include <type_traits>
#include <utility>

namespace engine {

class Component;

namespace UI {
// A field of a widget changed: the widget's object (and what lies below it) is laid out and
// drawn again.
void FieldChanged(Component& owner);
}  // namespace UI

// A public field of a UI component that reads and assigns like the value it holds and tells the
// UI when an assignment changes it, so nothing is laid out or drawn again until something has.
// Members of a held struct are read through -> (a held pointer's through -> as well); to change
// one, assign the whole value.
template <typename T>
class Watched {
 public:
  using Notify = void (*)(Component&);

  Watched(Component* owner, T value, Notify notify = &UI::FieldChanged)
      : value_(std::move(value)), owner_(owner), notify_(notify) {}
  Watched(const Watched&) = delete;

  Watched& operator=(const T& value) {
    if (value_ == value) return *this;
    value_ = value;
    notify_(*owner_);
    return *this;
  }
  Watched& operator=(const Watched& other) { return *this = other.value_; }
  template <typename U>
  Watched& operator+=(const U& d) {
    return *this = static_cast<T>(value_ + d);
  }
  template <typename U>
  Watched& operator-=(const U& d) {
    return *this = static_cast<T>(value_ - d);
  }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }
  decltype(auto) operator->() const {
    if constexpr (requires(const T& t) { t.operator->(); }) return (value_);
    else return &value_;
  }
  // A held pointer tests and hands out its address like the pointer does.
  explicit operator bool() const
    requires(std::is_class_v<T> && std::is_constructible_v<bool, const T&>)
  {
    return static_cast<bool>(value_);
  }
  auto get() const
    requires requires(const T& t) { t.get(); }
  {
    return value_.get();
  }

  // Values of a class type compare through it (numbers do so on their own).
  friend bool operator==(const Watched& a, const T& b)
    requires std::is_class_v<T>
  {
    return a.value_ == b;
  }

 private:
  T value_;
  Component* owner_;
  Notify notify_;
};

}  // namespace engine
