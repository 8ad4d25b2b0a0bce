#pragma once
// Per-seat records of the saved match (seat number to score, call, hand, ...), kept in the order
// the seats were added, which is the order the saved match lists them in.

#include <utility>
#include <vector>

namespace MORVIK_KIT {

template <typename V>
class SeatMap {
 public:
  using Entry = std::pair<int, V>;

  // The value of a seat it holds is replaced; a new seat is appended.
  void Set(int seat, V value) {
    if (V* v = Find(seat)) {
      *v = std::move(value);
      return;
    }
    entries_.emplace_back(seat, std::move(value));
  }
  // Adding a seat that is there already is an error of the caller: false, nothing changed.
  bool Add(int seat, V value) {
    if (Find(seat)) return false;
    entries_.emplace_back(seat, std::move(value));
    return true;
  }
  V* Find(int seat) {
    for (auto& e : entries_)
      if (e.first == seat) return &e.second;
    return nullptr;
  }
  const V* Find(int seat) const { return const_cast<SeatMap*>(this)->Find(seat); }
  bool Contains(int seat) const { return Find(seat) != nullptr; }
  void Clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  bool operator==(const SeatMap&) const = default;

 private:
  std::vector<Entry> entries_;
};

}  // namespace MORVIK_KIT
