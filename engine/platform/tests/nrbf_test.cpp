// The reader's strictness and the writer's refusals; what the standard formatter makes is
// checked in nrbf_interop_test.
#include "engine/platform/nrbf.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/platform/tests/nrbf_cases.h"

namespace engine::nrbf {
namespace {

// A refused write is recorded as a test failure but does not stop the caller, which goes on with
// an empty vector.
std::vector<uint8_t> Encode(const Shape& s, const Value& v) {
  std::string error;
  auto out = Write(s, v, &error);
  EXPECT_TRUE(out) << error;
  return out.value_or(std::vector<uint8_t>{});
}

// Overwrites in the host's byte order, which must be little-endian to match the stream. The four
// bytes have to exist already, as nothing is resized.
void Patch32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

// Gives the first match only. Text holding zero bytes needs an explicit length, and its bytes
// should stay below 0x80: where char is signed, higher ones compare as negative and never equal a
// uint8_t.
size_t Find(const std::vector<uint8_t>& bytes, const std::string& text) {
  auto it = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  return it == bytes.end() ? std::string::npos : static_cast<size_t>(it - bytes.begin());
}

// Compares the rewritten bytes and not the values, because reading fills in counters that the
// original case may have left unset.
TEST(Nrbf, EveryRecordSurvivesAWriteAndReadRoundTrip) {
  for (const auto& c : cases::All()) {
    auto bytes = Encode(c.shape, c.value);
    std::string error;
    auto back = Read(c.shape, bytes, &error);
    ASSERT_TRUE(back) << c.name << ": " << error;
    EXPECT_EQ(Write(c.shape, *back), bytes) << c.name;
  }
}

TEST(Nrbf, EveryTruncationIsAFailure) {
  for (const auto& c : cases::All()) {
    // Each cut is a separate read, so the cost grows with the square of the size; the
    // thousand-entry record would dominate the run.
    if (c.name == "dict_string_int_1000") continue;
    auto bytes = Encode(c.shape, c.value);
    // Stops one short of the full size, so the last cut drops just the end record and must still
    // fail.
    for (size_t n = 0; n < bytes.size(); ++n) {
      std::string error;
      EXPECT_FALSE(Read(c.shape, std::span(bytes.data(), n), &error)) << c.name << " cut at " << n;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(Nrbf, ReaderAcceptsOnlyTheShapeItIsGiven) {
  auto all = cases::All();
  for (const auto& written : all) {
    auto bytes = Encode(written.shape, written.value);
    for (const auto& asked : all) {
      // Two cases count as the same when their kinds agree, and also their class names or their
      // key and value kinds. That is enough for this table, whose lists all hold strings. The
      // contents play no part: bytes of "dict_string_int" are expected to read under the shape of
      // "dict_string_int_many".
      bool same = Write(asked.shape, asked.value) && written.shape.kind == asked.shape.kind &&
                  (written.shape.kind != Kind::Class || written.shape.name == asked.shape.name) &&
                  (written.shape.kind != Kind::Dictionary ||
                   (written.shape.key->kind == asked.shape.key->kind && written.shape.value->kind == asked.shape.value->kind));
      EXPECT_EQ(Read(asked.shape, bytes).has_value(), same) << written.name << " read as " << asked.name;
    }
  }
  // A class of the same name with another member list, type or assembly is not the record.
  auto bytes = Encode(cases::LobbyUserData(), cases::All()[0].value);
  // Each variant differs from the written class in one respect, so a failure points at the check
  // that is missing.
  Shape renamed = cases::LobbyUserData();
  renamed.members[1].name = "B";
  Shape retyped = cases::LobbyUserData();
  retyped.members[0].shape = Shape::Int64();
  Shape elsewhere = cases::LobbyUserData();
  elsewhere.library = "OtherAssembly";
  Shape shorter = cases::LobbyUserData();
  shorter.members.pop_back();
  for (const Shape& s : {renamed, retyped, elsewhere, shorter}) EXPECT_FALSE(Read(s, bytes));
}

TEST(Nrbf, CountsBeyondTheBytesLeftAreFailures) {
  Shape list = Shape::StringList();
  auto bytes = Encode(list, List{{"a", "b"}});
  // The string array's length sits after its record type and id.
  size_t array = Find(bytes, std::string("\x11\x02\x00\x00\x00", 5));
  ASSERT_NE(array, std::string::npos);
  // Covers a small excess, a large one, a length just above the cap, a negative one and the
  // largest 32-bit value. All must fail cleanly with an error text.
  for (int32_t length : {5, 1000000, kMaxElements + 1, -1, 0x7fffffff}) {
    auto bad = bytes;
    Patch32(bad, array + 5, length);
    std::string error;
    EXPECT_FALSE(Read(list, bad, &error)) << length;
  }
  // A list claiming more items than its array holds.
  auto bad = bytes;
  // Steps over the last member name (8 bytes), three member type bytes, two primitive type codes
  // for the integer members and a five-byte reference, 18 in all, to land on the item count.
  size_t size = Find(bytes, "_version") + 8 + 3 + 2 + 5;  // types, infos, then the _items reference
  Patch32(bad, size, 9);
  std::string error;
  EXPECT_FALSE(Read(list, bad, &error));
  EXPECT_NE(error.find("size exceeds"), std::string::npos) << error;

  Shape dict = Shape::Dictionary(Shape::String(), Shape::Int32());
  auto d = Encode(dict, cases::Dict({"k"}, {int32_t{1}}));
  // The pattern is the record type (1 byte), id (4), array kind (1) and rank (4), so the pair
  // count starts 10 bytes in. The stream holds one pair, which makes a count of 2 already too
  // many.
  size_t pairs = Find(d, std::string("\x07\x03\x00\x00\x00\x00\x01\x00\x00\x00", 10));
  ASSERT_NE(pairs, std::string::npos);
  for (int32_t count : {2, 50000, -3}) {
    auto badDict = d;
    Patch32(badDict, pairs + 10, count);
    EXPECT_FALSE(Read(dict, badDict)) << count;
  }
  // A string whose length runs past the end, and one with an overlong length prefix.
  auto badText = bytes;
  // The literal is split because "a" is a hexadecimal digit and would otherwise be taken into the
  // escape before it. The length byte follows the record type and the four-byte id, at offset 5.
  size_t text = Find(badText, std::string("\x06\x03\x00\x00\x00\x01" "a", 7));
  ASSERT_NE(text, std::string::npos);
  badText[text + 5] = 0x7f;
  EXPECT_FALSE(Read(list, badText));
  // The high bit makes the next byte part of the length: with "a" (97) it becomes 127 + 97 * 128 =
  // 12543, far past the end.
  badText[text + 5] = 0xff;
  EXPECT_FALSE(Read(list, badText));
}

TEST(Nrbf, HostileStreamsAreFailures) {
  Shape list = Shape::StringList();
  auto good = Encode(list, List{{"a", "a"}});
  // Every change is made to a fresh copy of the intact stream, so the faults do not add up.
  auto with = [&](auto change) {
    auto b = good;
    change(b);
    return b;
  };
  // The header takes 17 bytes: the record type at 0, the root id at 1, the header id at 5, then
  // the major version at 9 and the minor at 13. The final byte of the stream is the end record,
  // which the trailing, missing and unknown cases work on.
  std::vector<std::pair<const char*, std::vector<uint8_t>>> hostile = {
      {"empty", {}},
      {"no header", with([](auto& b) { b[0] = 5; })},
      {"other version", with([](auto& b) { b[9] = 2; })},
      {"root missing", with([](auto& b) { Patch32(b, 1, 77); })},
      {"trailing bytes", with([](auto& b) { b.push_back(0); })},
      {"no end", with([](auto& b) { b.pop_back(); })},
      {"unknown record", with([](auto& b) { b[b.size() - 1] = 0x42; })},
      {"reference to nothing", with([](auto& b) {
         // The second "a" is stored as a reference to string 3; the patch points it at an id that
         // no record has.
         size_t at = Find(b, std::string("\x09\x03\x00\x00\x00", 5));
         Patch32(b, at + 1, 1234);
       })},
      {"reference to a non-string", with([](auto& b) {
         // Id 1 is the list itself, so the reference resolves, but to the wrong kind of object.
         size_t at = Find(b, std::string("\x09\x03\x00\x00\x00", 5));
         Patch32(b, at + 1, 1);
       })},
      {"duplicate id", with([](auto& b) {
         // Id 2 already belongs to the string array, so the string now claims an id in use.
         size_t at = Find(b, std::string("\x06\x03\x00\x00\x00", 5));
         Patch32(b, at + 1, 2);
       })},
  };
  // Records nested in place far deeper than any shape.
  std::vector<uint8_t> deep = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
  // Each record adds 14 bytes, and its id starts one byte in, 13 from the end. The ids run from 1,
  // which matches the root id in the header, and stay distinct, so that depth is the only thing
  // wrong. A reader that recursed without a limit could exhaust the stack here.
  for (int i = 0; i < 5000; ++i) {
    // A system class "C" with one member "m" of type Object, whose value is the next record.
    deep.insert(deep.end(), {4, 0, 0, 0, 0, 1, 'C', 1, 0, 0, 0, 1, 'm', 2});
    Patch32(deep, deep.size() - 13, i + 1);
  }
  hostile.push_back({"deep nesting", deep});
  for (auto& [name, bytes] : hostile) {
    std::string error;
    EXPECT_FALSE(Read(list, bytes, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(Nrbf, DictionaryFailsOnRepeatedKeysAndForeignComparers) {
  Shape dict = Shape::Dictionary(Shape::String(), Shape::Int32());
  auto bytes = Encode(dict, cases::Dict({"aa", "bb"}, {int32_t{1}, int32_t{2}}));
  auto repeated = bytes;
  // Both keys remain separate string records with their own ids, so the repeat shows only when the
  // texts are compared.
  size_t bb = Find(repeated, "bb");
  repeated[bb] = repeated[bb + 1] = 'a';
  EXPECT_FALSE(Read(dict, repeated));
  auto foreign = bytes;
  // Changing one letter keeps the length prefix valid, which leaves the comparer's class name as
  // the sole difference.
  size_t at = Find(foreign, "GenericEqualityComparer");
  foreign[at] = 'X';
  EXPECT_FALSE(Read(dict, foreign));
  // The hash size must agree with whether pairs are listed.
  auto noHash = bytes;
  // The hash size follows the five-byte reference to the comparer. Zero means no table, yet the
  // pairs are still there.
  Patch32(noHash, Find(noHash, std::string("\x09\x02\x00\x00\x00", 5)) + 5, 0);
  EXPECT_FALSE(Read(dict, noHash));
  auto empty = Encode(dict, Dictionary{});
  // Shows that the unpatched stream is accepted, so the failure below comes from the hash size of
  // 7 alone.
  ASSERT_TRUE(Read(dict, empty));
  Patch32(empty, Find(empty, std::string("\x09\x02\x00\x00\x00", 5)) + 5, 7);
  EXPECT_FALSE(Read(dict, empty));
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheShape) {
  Shape dict = Shape::Dictionary(Shape::String(), Shape::Int32());
  // A refusal has to give both no bytes and a reason.
  auto refused = [](const char* name, const Shape& shape, const Value& value) {
    std::string error;
    EXPECT_FALSE(Write(shape, value, &error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  };
  refused("root primitive", Shape::Int32(), int32_t{1});
  refused("null root", Shape::StringList(), Value());
  // Only the first member is wrong, text where an Int32 belongs; the other eight fit their types.
  Object wrongType{{"text", "b", Value(), 1.0f, true, Value(), Value(), 0.0, int64_t{0}}};
  refused("member type", cases::LobbyUserData(), wrongType);
  refused("member count", cases::LobbyUserData(), Object{{int32_t{1}}});
  refused("repeated key", dict, cases::Dict({"a", "a"}, {int32_t{1}, int32_t{2}}));
  refused("null key", dict, cases::Dict({Value()}, {int32_t{1}}));
  refused("uneven dictionary", dict, cases::Dict({"a"}, {}));
  refused("value type", dict, cases::Dict({"a"}, {"text"}));
  refused("capacity below size", Shape::StringList(), List{{"a", "b"}, 1});
  auto noHash = cases::Dict({"a"}, {int32_t{1}});
  noHash.hashSize = 0;
  refused("pairs without hash size", dict, noHash);
  // The list is empty, so it is the shape that has to be turned down, before any item is looked
  // at. The interface without classes and the float-keyed dictionary work the same way.
  refused("list of primitives", Shape::List(Shape::Int32()), ObjectList{});
  refused("interface without classes", Shape::List(Shape::Interface("ICard", "Assembly-CSharp", {})), ObjectList{});
  Shape card = Shape::Class("Card", "Assembly-CSharp", {{"v", Shape::Int32()}});
  Shape cards = Shape::List(Shape::Interface("ICard", "Assembly-CSharp", {card}));
  // The number after the members selects the implementing class, counted from 0. With one class
  // listed, 1 is already out of range.
  refused("implementation out of range", cards, ObjectList{{Object{{int32_t{1}}, 1}}});
  refused("float keys", Shape::Dictionary(Shape::Single(), Shape::Int32()), Dictionary{});
}

TEST(Nrbf, SetCountsVersionsAndGrowsTheHashSizeAsTheStandardDictionary) {
  const Shape dict = Shape::Dictionary(Shape::String(), Shape::Int32());
  // Returns a copy, since the table searched is a temporary that is gone once the loop ends. An
  // unknown name records a failure and yields an empty value.
  auto caseNamed = [](const std::string& name) {
    for (auto& c : cases::All())
      if (c.name == name) return c.value;
    ADD_FAILURE() << name;
    return Value();
  };
  // Filled one by one from new: the same bytes as the recorded dictionaries.
  for (const char* name : {"dict_string_int", "dict_string_int_many"}) {
    // The recorded case leaves its counters unset while Set keeps them as it goes, so equal bytes
    // show that the writer derives the same numbers.
    const Dictionary want = *caseNamed(name).As<Dictionary>();
    Dictionary d;
    for (size_t i = 0; i < want.keys.size(); ++i) Set(d, want.keys[i], want.values[i]);
    EXPECT_EQ(Encode(dict, d), Encode(dict, want)) << name;
  }
  // Reloaded from a file, one value replaced and two keys added: the table grows past three.
  auto reloaded = Read(dict, Encode(dict, cases::Dict({"classic", "wood"}, {int32_t{3}, int32_t{2}})));
  ASSERT_TRUE(reloaded);
  // Replacing "classic" keeps its place at the front but still counts as a change, so three sets
  // take the version from 2 to 5. "night" fills the third slot and "ocean" makes the table grow to
  // 7.
  Dictionary d = *reloaded->As<Dictionary>();
  Set(d, "classic", int32_t{2});
  Set(d, "night", int32_t{3});
  Set(d, "ocean", int32_t{2});
  EXPECT_EQ(Value(d), caseNamed("dict_reloaded_and_set"));
  // A dictionary emptied before it was saved keeps its table.
  Dictionary emptied = *caseNamed("dict_emptied").As<Dictionary>();
  // The version goes from 2 to 3, and the first key fits in the three slots already there.
  Set(emptied, "back", int32_t{1});
  EXPECT_EQ(emptied.hashSize, 3);
  EXPECT_EQ(emptied.version, 3);
}

}  // namespace
}  // namespace engine::nrbf
