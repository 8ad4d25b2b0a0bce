#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The .NET binary formatter's stream format, for the save records the app keeps: classes with
// primitive, string and reference members, List<string>, List<T> of classes, members and
// elements declared as an interface or base class (holding one of the classes the shape allows),
// and Dictionary<K,V> with string or Int32 keys. The writer produces the same bytes as the
// standard formatter; the reader accepts only the shape its caller names and reports anything
// else as a failure.
namespace engine::nrbf {

enum class Kind { Boolean, Int32, Int64, Single, Double, String, StringList, Class, Dictionary, List, Interface };

struct Member;

// What a record looks like. Classes name their type and assembly ("Assembly-CSharp" gets the
// usual ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
struct Shape {
  Kind kind = Kind::Int32;
  std::string name;     // Class
  std::string library;  // Class
  std::vector<Member> members;
  std::shared_ptr<const Shape> key, value;  // Dictionary; List: value is the element
  std::vector<Shape> implementations;       // Interface: the classes an object may be

  static Shape Boolean();
  static Shape Int32();
  static Shape Int64();
  static Shape Single();
  static Shape Double();
  static Shape String();
  static Shape StringList();
  static Shape Class(std::string name, std::string library, std::vector<Member> members);
  // Keys are String or Int32; values a primitive, String or any class, list or dictionary.
  static Shape Dictionary(Shape key, Shape value);
  // List<T> of a Class or Interface element.
  static Shape List(Shape element);
  // A type declared by name (an interface or a base class) whose objects are each one of the
  // given classes; anything else in a file is refused.
  static Shape Interface(std::string name, std::string library, std::vector<Shape> implementations);
};

struct Member {
  std::string name;
  Shape shape;
};

inline Shape Shape::Boolean() { return {Kind::Boolean}; }
inline Shape Shape::Int32() { return {Kind::Int32}; }
inline Shape Shape::Int64() { return {Kind::Int64}; }
inline Shape Shape::Single() { return {Kind::Single}; }
inline Shape Shape::Double() { return {Kind::Double}; }
inline Shape Shape::String() { return {Kind::String}; }
inline Shape Shape::StringList() { return {Kind::StringList}; }

struct Value;

// List<string>. Capacity and version are what the standard list records besides its items;
// left at -1 they are what adding the items one by one to a new list gives.
struct List {
  std::vector<std::optional<std::string>> items;
  int32_t capacity = -1;
  int32_t version = -1;
  bool operator==(const List&) const = default;
};

// Objects that stand in more than one place of a record carry the same non-zero `id`: the
// writer writes such an object once and refers to it after; the reader gives every place a copy
// with the file's id for that object. The id takes no part in comparing values.

// A class's member values, in the shape's member order. Under an Interface shape,
// `implementation` picks which of its classes this is.
struct Object {
  std::vector<Value> members;
  int32_t implementation = 0;
  int32_t id = 0;
  bool operator==(const Object&) const;
};

// List<T> of objects (null allowed); capacity and version as for List.
struct ObjectList {
  std::vector<Value> items;
  int32_t capacity = -1;
  int32_t version = -1;
  int32_t id = 0;
  bool operator==(const ObjectList&) const;
};

// Dictionary<K,V>, entries in the order the dictionary enumerates them. Version and hash size
// left at -1 are what adding the entries one by one to a new dictionary gives; a hash size of 0
// is a dictionary that never held an entry.
struct Dictionary {
  std::vector<Value> keys;
  std::vector<Value> values;
  int32_t version = -1;
  int32_t hashSize = -1;
  bool operator==(const Dictionary&) const;
};

// One value; the empty state is null (allowed for strings and reference members).
struct Value {
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, List, Object, Dictionary, ObjectList>
      data;

  Value() = default;
  Value(bool v) : data(v) {}
  Value(int32_t v) : data(v) {}
  Value(int64_t v) : data(v) {}
  Value(float v) : data(v) {}
  Value(double v) : data(v) {}
  Value(std::string v) : data(std::move(v)) {}
  Value(const char* v) : data(std::string(v)) {}
  Value(List v) : data(std::move(v)) {}
  Value(Object v) : data(std::move(v)) {}
  Value(Dictionary v) : data(std::move(v)) {}
  Value(ObjectList v) : data(std::move(v)) {}

  bool IsNull() const { return std::holds_alternative<std::monostate>(data); }
  template <typename T>
  const T* As() const {
    return std::get_if<T>(&data);
  }
  bool operator==(const Value&) const = default;
};

inline bool Object::operator==(const Object& o) const {
  return members == o.members && implementation == o.implementation;
}
inline bool ObjectList::operator==(const ObjectList& o) const {
  return items == o.items && capacity == o.capacity && version == o.version;
}
inline bool Dictionary::operator==(const Dictionary& o) const {
  return keys == o.keys && values == o.values && version == o.version && hashSize == o.hashSize;
}

// Sets an entry as the standard dictionary's indexer does: the value of a key it holds is
// replaced, a new key is appended; either way the version counts the change, and the hash size
// grows when the entries fill it, so the written bytes are the ones a reloaded and changed
// dictionary of the standard library would give.
void Set(Dictionary& d, Value key, Value value);

// Limit on the elements of one list or dictionary a file may hold.
constexpr int32_t kMaxElements = 1 << 20;

// The stream for a root value (a Class, StringList, List or Dictionary); nullopt with a reason when the
// value does not fit the shape.
std::optional<std::vector<uint8_t>> Write(const Shape& shape, const Value& value, std::string* error = nullptr);

// The root value when the bytes are a well-formed stream of exactly this shape; nullopt with a
// reason otherwise. Lists and dictionaries come back with their recorded capacity, version and
// hash size, so writing them again gives the same bytes.
std::optional<Value> Read(const Shape& shape, std::span<const uint8_t> bytes, std::string* error = nullptr);

}  // namespace engine::nrbf
