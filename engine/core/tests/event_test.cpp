/*
 * Pins down what happens when handlers change the list during a raise: those present at its start
 * all run, and additions and removals count from the next raise. Clearing a Delegate during Invoke
 * follows the same rule.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"

namespace engine::test {
namespace {

TEST(Event, HandlerRemovedDuringARaiseStillGetsThatRaise) {
  Event<int> e;
  std::vector<std::string> got;
  // Captured by reference, because the id is known only after the first handler has been
  // subscribed.
  HandlerId second = 0;
  e.Subscribe([&](int v) {
    got.push_back("first " + std::to_string(v));
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&](int v) { got.push_back("second " + std::to_string(v)); });
  e.Raise(1);
  e.Raise(2);
  EXPECT_EQ(got, (std::vector<std::string>{"first 1", "second 1", "first 2"}));
}

TEST(Event, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
  Event<> e;
  int late = 0;
  bool added = false;
  e.Subscribe([&] {
    if (!added) {
      added = true;
      e.Subscribe([&] { ++late; });
    }
  });
  e.Raise();
  EXPECT_EQ(late, 0);
  e.Raise();
  EXPECT_EQ(late, 1);
}

TEST(Event, HandlerThatClearsTheListDuringARaiseDoesNotCutItShort) {
  Delegate<> d;
  int calls = 0;
  d.Add([&] {
    ++calls;
    d.Clear();
  });
  d.Add([&] { ++calls; });
  d.Invoke();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(d.empty());
}

TEST(Delegate, AddRemoveByHandleAndEmptyTest) {
  Delegate<int&> d;
  EXPECT_TRUE(d.empty());
  HandlerId a = d.Add([](int& v) { v += 1; });
  HandlerId b = d.Add([](int& v) { v += 10; });
  int v = 0;
  // Both handlers change the same int: 0 + 1 + 10 = 11. With a removed, the next call adds only
  // 10.
  d(v);
  EXPECT_EQ(v, 11);
  d.Remove(a);
  d.Remove(a);  // twice is harmless
  d(v);
  EXPECT_EQ(v, 21);
  d.Remove(b);
  EXPECT_TRUE(d.empty());
  d(v);
  EXPECT_EQ(v, 21);
}

}  // namespace
}  // namespace engine::test
