#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identifies one added handler, for removal.
using HandlerId = uint64_t;

// A multicast list of handlers. Adding and removing replace the list as a whole, so a raise
// always runs the list as it stood when the raise began: a handler removed during a raise still
// gets that raise, and one added during a raise does not.
template <typename... Args>
class Delegate {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerId Add(Handler handler) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    HandlerId id = ++lastId_;
    next->push_back({id, std::move(handler)});
    list_ = std::move(next);
    return id;
  }

  // Removing an id that is not there does nothing.
  void Remove(HandlerId id) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    next->reserve(list_->size());
    for (const auto& e : *list_)
      if (e.first != id) next->push_back(e);
    list_ = next->empty() ? nullptr : std::move(next);
  }

  void Clear() { list_.reset(); }
  bool empty() const { return !list_; }
  size_t size() const { return list_ ? list_->size() : 0; }

  void Invoke(Args... args) const {
    std::shared_ptr<const List> snapshot = list_;
    if (!snapshot) return;
    for (const auto& e : *snapshot) e.second(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  using List = std::vector<std::pair<HandlerId, Handler>>;
  std::shared_ptr<const List> list_;
  HandlerId lastId_ = 0;
};

// A declared event: the same list, named for subscribing and raising.
template <typename... Args>
class Event {
 public:
  using Handler = typename Delegate<Args...>::Handler;
  HandlerId Subscribe(Handler handler) { return handlers_.Add(std::move(handler)); }
  void Unsubscribe(HandlerId id) { handlers_.Remove(id); }
  void Raise(Args... args) const { handlers_.Invoke(args...); }
  void Clear() { handlers_.Clear(); }
  bool empty() const { return handlers_.empty(); }
  size_t size() const { return handlers_.size(); }

 private:
  Delegate<Args...> handlers_;
};

}  // namespace engine
