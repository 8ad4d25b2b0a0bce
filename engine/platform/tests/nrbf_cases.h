/*
 * Supplies named pairs of a shape and a value that fits it, for tests to encode, decode and
 * compare byte for byte. The shape functions fix each class's name, library and member order, and
 * the values then list their members in that same order, since nothing but position ties the two
 * together. The list is built afresh on each call and returned by value, so a test may alter its
 * copy. Each name also serves as a file name and a lookup key in the tests, so it must stay
 * unique.
 */
#pragma once
// The records the interop program also writes (same names, same values), shared by the tests.

#include <string>
#include <vector>

#include "engine/platform/nrbf.h"

namespace engine::nrbf::cases {

struct Case {
  std::string name;
  Shape shape;
  Value value;
};

// Member names, types, order and library all take part in matching a stream, so changing one here
// makes recorded files unreadable. Tests also alter copies by position: the first member's type,
// the second's name, and the last member removed.
inline Shape LobbyUserData() {
  return Shape::Class("LobbyUserData", "Assembly-CSharp",
                      {{"a", Shape::Int32()}, {"b", Shape::String()}, {"c", Shape::StringList()},
                       {"d", Shape::Single()}, {"e", Shape::Boolean()}, {"f", Shape::String()},
                       {"g", Shape::String()}, {"h", Shape::Double()}, {"i", Shape::Int64()}});
}

// The member names are matched as spelled, "BoolenData" included; correcting one would make this a
// different record.
inline Shape GameData() {
  using S = Shape;
  return S::Class("QuorKit.GameManagementSystem.GameData", "Assembly-CSharp",
                  {{"IntegerData", S::Dictionary(S::String(), S::Int32())},
                   {"FloatData", S::Dictionary(S::String(), S::Single())},
                   {"StringData", S::Dictionary(S::String(), S::String())},
                   {"BoolenData", S::Dictionary(S::String(), S::Boolean())}});
}

// The lobby's saved record.
inline Shape LobbyData() {
  using S = Shape;
  return S::Class("QuorLobbyV2.LobbyData", "QuorLobbyV2",
                  {{"CardSeeAllActive", S::Boolean()}, {"BoardSeeAllActive", S::Boolean()},
                   {"CasualSeeAllActive", S::Boolean()}, {"ChoiceGameIdList", S::StringList()},
                   {"FeaturedGameIdList", S::StringList()}, {"RecentlyGameIdList", S::StringList()},
                   {"CardGameIdList", S::StringList()}, {"BoardGameIdList", S::StringList()},
                   {"CasualGameIdList", S::StringList()}});
}

// Pairs keys[i] with values[i] without comparing the lengths, which lets a test build an uneven
// dictionary for the writer to refuse. The counters keep their defaults, so a case that needs
// particular ones sets them afterwards.
inline Dictionary Dict(std::vector<Value> keys, std::vector<Value> values) {
  Dictionary d;
  d.keys = std::move(keys);
  d.values = std::move(values);
  return d;
}

// The "class" case must stay first: a test takes element 0 as the value for the LobbyUserData
// shape.
inline std::vector<Case> All() {
  using S = Shape;
  std::vector<Case> out;
  // "hello" stands in b, in the list c and in f, so later uses have to refer back to the first
  // one. The last member, 2^40, does not fit in 32 bits.
  out.push_back({"class", LobbyUserData(),
                 Object{{int32_t{42}, "hello", List{{"x", "hello", "y"}}, 1.5f, true, "hello", Value(), -2.25,
                         int64_t{1} << 40}}});
  out.push_back({"class_nulls", LobbyUserData(),
                 Object{{int32_t{0}, Value(), Value(), 0.0f, false, Value(), Value(), 0.0, int64_t{0}}}});
  out.push_back({"list", S::StringList(), List{{"one", "two", "one", std::nullopt, "three"}}});
  out.push_back({"list_empty", S::StringList(), List{}});
  // Two items in a capacity of 300 leave 298 empty slots, more than a null record with a one-byte
  // count can hold.
  out.push_back({"list_long_null_run", S::StringList(), List{{"first", "second"}, 300}});
  // Grows to a, 2 nulls, b, 255 nulls, c, 256 nulls, d: 517 items. The runs of 255 and 256 sit on
  // either side of the largest one-byte null count, so both record forms are needed.
  List runs{{"a", std::nullopt, std::nullopt, "b"}};
  runs.items.resize(runs.items.size() + 255);
  runs.items.push_back("c");
  runs.items.resize(runs.items.size() + 256);
  runs.items.push_back("d");
  out.push_back({"list_null_runs", S::StringList(), runs});
  out.push_back({"dict_string_int", S::Dictionary(S::String(), S::Int32()),
                 Dict({"coins", "level", "neg"}, {int32_t{120}, int32_t{7}, int32_t{-5}})});
  out.push_back({"dict_string_float", S::Dictionary(S::String(), S::Single()), Dict({"volume", "speed"}, {0.75f, -3.5f})});
  // A null value is allowed where a null key is refused, and the second "Ann" repeats a string
  // already written.
  out.push_back({"dict_string_string", S::Dictionary(S::String(), S::String()),
                 Dict({"name", "alias", "none"}, {"Ann", "Ann", Value()})});
  out.push_back({"dict_string_bool", S::Dictionary(S::String(), S::Boolean()), Dict({"sound", "music"}, {true, false})});
  out.push_back({"dict_int_int", S::Dictionary(S::Int32(), S::Int32()),
                 Dict({int32_t{1}, int32_t{2}, int32_t{-3}}, {int32_t{10}, int32_t{20}, int32_t{30}})});
  out.push_back({"dict_int_float", S::Dictionary(S::Int32(), S::Single()), Dict({int32_t{5}, int32_t{6}}, {2.5f, 1e-3f})});
  out.push_back({"dict_int_string", S::Dictionary(S::Int32(), S::String()),
                 Dict({int32_t{1}, int32_t{2}, int32_t{3}}, {"a", "b", "a"})});
  // A class of four string-keyed dictionaries: the one comparer object is shared between them.
  out.push_back({"game_data", GameData(),
                 Object{{Dict({"level", "coins"}, {int32_t{3}, int32_t{250}}), Dict({"volume"}, {0.5f}),
                         Dictionary{{}, {}, -1, 0}, Dict({"sound"}, {true})}}});
  // Tells a null list from an empty one: key 3 holds null, while keys 2 and 4 hold two separate
  // empty lists.
  out.push_back({"dict_int_list", S::Dictionary(S::Int32(), S::StringList()),
                 Dict({int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}}, {List{{"p", "q"}}, List{}, Value(), List{}})});
  out.push_back({"dict_empty", S::Dictionary(S::String(), S::Int32()), Dictionary{}});
  // Holds no pairs but has a hash size of 3, unlike the dictionary that was never filled, so the
  // two must give different bytes.
  Dictionary emptied;
  emptied.version = 2;
  emptied.hashSize = 3;
  out.push_back({"dict_emptied", S::Dictionary(S::String(), S::Int32()), emptied});
  Dictionary many, thousand;
  many.keys.resize(40);
  many.values.resize(40);
  for (int32_t k = 0; k < 40; ++k) {
    many.keys[k].data = "key" + std::to_string(k);
    many.values[k].data = k * 3;
  }
  thousand.keys.resize(1000);
  thousand.values.resize(1000);
  for (int32_t k = 0; k < 1000; ++k) {
    thousand.keys[k].data = "entry" + std::to_string(k);
    thousand.values[k].data = k;
  }
  // The first list mixes an empty string, a lone null and a closing run of three nulls, and names
  // such as "ludo" recur across the lists.
  out.push_back({"lobby_data", LobbyData(),
                 Object{{false, true, false, List{{"ludo", std::nullopt, "", "ttt", std::nullopt, std::nullopt, std::nullopt}},
                         List{{"snakes"}}, List{{"ttt", "ludo"}}, List{{"callbreak"}}, List{{"snakes", "ludo"}}, List{}}}});
  out.push_back({"dict_string_int_many", S::Dictionary(S::String(), S::Int32()), many});
  out.push_back({"dict_string_int_1000", S::Dictionary(S::String(), S::Int32()), thousand});
  // The state after loading two pairs (version 2, hash size 3) and making three more sets: the
  // version reaches 5, and the fourth key outgrows three slots, so the size becomes 7.
  Dictionary reloaded = Dict({"classic", "wood", "night", "ocean"}, {int32_t{2}, int32_t{2}, int32_t{3}, int32_t{2}});
  reloaded.version = 5;
  reloaded.hashSize = 7;
  out.push_back({"dict_reloaded_and_set", S::Dictionary(S::String(), S::Int32()), reloaded});
  return out;
}

}  // namespace engine::nrbf::cases
