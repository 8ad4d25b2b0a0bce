/*
 * Writes and reads object graphs in the binary format of .NET's BinaryFormatter, for types the
 * caller describes as a Shape. Write checks the shape, then a Writer emits the root and works
 * through a queue of the objects it refers to, drawing ids in the formatter's order. Read goes in
 * two passes: a Parser turns the bytes into a tree of nodes indexed by object id, and a Matcher
 * walks the shape against that tree and builds the Value. Both directions build type names with
 * the same helpers, so what is written is also what the reader expects. The type names in the data
 * are only compared with the shape and never choose what to build.
 */
#include "engine/platform/nrbf.h"

#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>

namespace engine::nrbf {

namespace {

// Record types.
enum : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySingleString = 17,
};

// Member types.
enum : uint8_t { kTPrimitive = 0, kTString = 1, kTObject = 2, kTSystemClass = 3, kTClass = 4, kTPrimitiveArray = 7 };

// Primitive types.
enum : uint8_t { kPBoolean = 1, kPDouble = 6, kPInt32 = 8, kPInt64 = 9, kPSingle = 11 };

constexpr const char* kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Bounds three recursions: the nesting of a shape, of records in the Parser, and of objects in the
// Matcher.
constexpr int kMaxDepth = 16;

bool IsPrimitive(Kind k) {
  return k == Kind::Boolean || k == Kind::Int32 || k == Kind::Int64 || k == Kind::Single || k == Kind::Double;
}

// Anything that is not listed falls through to Double, so callers must pass a primitive kind only.
uint8_t PrimitiveCode(Kind k) {
  switch (k) {
    case Kind::Boolean: return kPBoolean;
    case Kind::Int32: return kPInt32;
    case Kind::Int64: return kPInt64;
    case Kind::Single: return kPSingle;
    default: return kPDouble;
  }
}

// Size in bytes of a primitive the reader can meet; 0 for codes it refuses.
int PrimitiveSize(uint8_t code) {
  switch (code) {
    case 1: case 2: case 10: return 1;      // Boolean, Byte, SByte
    case 7: case 14: return 2;              // Int16, UInt16
    case 8: case 11: case 15: return 4;     // Int32, Single, UInt32
    case 6: case 9: case 12: case 13: case 16: return 8;  // Double, Int64, TimeSpan, DateTime, UInt64
    default: return 0;                      // Char, Decimal, Null, String and unknown codes
  }
}

std::string FullLibrary(const std::string& library) {
  if (library.find(',') != std::string::npos) return library;
  return library + ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
}

// The part before the first comma, or the whole text when there is none, since substr accepts npos
// as a length.
std::string SimpleName(const std::string& library) { return library.substr(0, library.find(',')); }

// Declared ahead because these names and QualifiedName call each other: a dictionary of lists has
// the list's full name inside its own.
std::string ListName();
std::string ObjectListName(const Shape& element);
std::string DictionaryName(const Shape& s);

// The assembly-qualified name the formatter uses inside generic type names.
std::string QualifiedName(const Shape& s) {
  // Recurses through keys, values and elements by dereferencing them, so the shape must have
  // passed ValidShape first.
  switch (s.kind) {
    case Kind::Boolean: return std::string("System.Boolean, ") + kCoreLibrary;
    case Kind::Int32: return std::string("System.Int32, ") + kCoreLibrary;
    case Kind::Int64: return std::string("System.Int64, ") + kCoreLibrary;
    case Kind::Single: return std::string("System.Single, ") + kCoreLibrary;
    case Kind::Double: return std::string("System.Double, ") + kCoreLibrary;
    case Kind::String: return std::string("System.String, ") + kCoreLibrary;
    case Kind::StringList: return ListName() + ", " + kCoreLibrary;
    case Kind::Dictionary: return DictionaryName(s) + ", " + kCoreLibrary;
    case Kind::List: return ObjectListName(*s.value) + ", " + kCoreLibrary;
    case Kind::Class:
    case Kind::Interface: return s.name + ", " + FullLibrary(s.library);
  }
  return {};
}

std::string ListName() { return "System.Collections.Generic.List`1[[" + QualifiedName(Shape::String()) + "]]"; }
std::string ObjectListName(const Shape& element) {
  return "System.Collections.Generic.List`1[[" + QualifiedName(element) + "]]";
}
// The kinds that are written as class records of their own. An interface is left out: it only
// describes a place that holds one of several classes.
bool IsRoot(Kind k) { return k == Kind::Class || k == Kind::StringList || k == Kind::Dictionary || k == Kind::List; }
// Classes and interfaces name their assembly in the records that declare them.
bool NamesLibrary(Kind k) { return k == Kind::Class || k == Kind::Interface; }
std::string PairName(const Shape& s) {
  return "System.Collections.Generic.KeyValuePair`2[[" + QualifiedName(*s.key) + "],[" + QualifiedName(*s.value) +
         "]]";
}
std::string DictionaryName(const Shape& s) {
  return "System.Collections.Generic.Dictionary`2[[" + QualifiedName(*s.key) + "],[" + QualifiedName(*s.value) +
         "]]";
}
std::string ComparerName(const Shape& s) {
  return "System.Collections.Generic.GenericEqualityComparer`1[[" + QualifiedName(*s.key) + "]]";
}

// Checks the whole shape before any name is built or byte handled, so later code may dereference
// key and value and rely on interfaces having implementations. The first problem found ends the
// walk and sets `error`.
bool ValidShape(const Shape& s, int depth, std::string& error) {
  if (depth > kMaxDepth) {
    error = "shape nests too deep";
    return false;
  }
  if (s.kind == Kind::Dictionary) {
    // Keys need no recursion of their own, as only String and Int32 are let through.
    if (!s.key || !s.value || (s.key->kind != Kind::String && s.key->kind != Kind::Int32)) {
      error = "a dictionary's keys must be String or Int32";
      return false;
    }
    return ValidShape(*s.value, depth + 1, error);
  }
  if (s.kind == Kind::List) {
    // Lists of strings have their own kind, StringList, because their items are stored in a
    // different array record.
    if (!s.value || !NamesLibrary(s.value->kind)) {
      error = "a list's elements must be a class or an interface";
      return false;
    }
    return ValidShape(*s.value, depth + 1, error);
  }
  if (s.kind == Kind::Class || s.kind == Kind::Interface) {
    if (s.name.empty() || s.library.empty()) {
      error = "a class needs a type name and an assembly";
      return false;
    }
    for (const Member& m : s.members)
      if (!ValidShape(m.shape, depth + 1, error)) return false;
  }
  if (s.kind == Kind::Interface) {
    if (s.implementations.empty()) {
      error = "an interface needs the classes it may hold";
      return false;
    }
    for (const Shape& c : s.implementations)
      if (c.kind != Kind::Class || !ValidShape(c, depth + 1, error)) {
        // ValidShape has already set a message if it refused the class; the text is still empty
        // only when the kind was wrong.
        if (error.empty()) error = "an interface's implementations must be classes";
        return false;
      }
  }
  return true;
}

// Sizes the standard containers reach when filled one item at a time from empty.
int32_t GrownCapacity(size_t count) {
  if (count == 0) return 0;
  // Starts at 4 and doubles: 4 items give 4, 5 give 8 and 9 give 16. The sum is done in 64 bits so
  // doubling cannot overflow on the way.
  int64_t c = 4;
  while (c < static_cast<int64_t>(count)) c *= 2;
  return static_cast<int32_t>(c);
}

bool IsPrime(int64_t n) {
  if (n < 2) return false;
  // With even numbers settled here, only odd divisors up to the square root need trying.
  if (n % 2 == 0) return n == 2;
  for (int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

// The smallest table prime that is at least `min`; beyond the table, primes are searched for one
// by one. For example 0 gives 3, 6 gives 7 and 14 gives 17.
int64_t NextHashPrime(int64_t min) {
  static constexpr int32_t kPrimes[] = {
      3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919, 1103,
      1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519, 21023, 25229,
      30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307, 270371, 324449,
      389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191};
  for (int32_t p : kPrimes)
    if (p >= min) return p;
  // `min | 1` starts on an odd number and steps of two stay odd. Primes one above a multiple of
  // 101 are skipped, as the .NET hash tables do.
  for (int64_t n = min | 1;; n += 2)
    if (IsPrime(n) && (n - 1) % 101 != 0) return n;
}

// Replays the growth of a table filled one entry at a time: 3 entries fit in 3, the fourth needs
// 7, the eighth needs 17.
int32_t GrownHashSize(size_t count) {
  if (count == 0) return 0;
  int64_t size = 3;
  while (size < static_cast<int64_t>(count)) size = NextHashPrime(2 * size);
  return static_cast<int32_t>(size);
}

// ---------------------------------------------------------------------------------------------
// Writer

class Writer {
 public:
  // Emits the header, then the root and everything reachable from it, then the end mark. The queue
  // holds pointers into `shape` and `value`, so both must stay unchanged until this returns. On
  // failure the partly filled buffer is not handed out.
  std::optional<std::vector<uint8_t>> Run(const Shape& shape, const Value& value, std::string& error) {
    if (!IsRoot(shape.kind)) {
      error = "the root must be a class, a list or a dictionary";
      return std::nullopt;
    }
    if (!ValidShape(shape, 0, error)) return std::nullopt;
    // The first id drawn, so the root is always object 1.
    int32_t root = NewId();
    Byte(kHeader);
    Int(root);
    Int(-1);
    Int(1);
    Int(0);
    // A root value that does not fit leaves error_ empty, which is how the general message below
    // gets chosen.
    bool ok = Queue(root, Pending::Object, shape, value);
    // First in, first out: an object's record comes after the record that refers to it, and
    // objects met together are written in the order they were met. Writing one may queue more.
    while (ok && !queue_.empty()) {
      Pending p = queue_.front();
      queue_.pop_front();
      ok = WritePending(p);
    }
    if (!ok) {
      error = error_.empty() ? "the root does not hold a value of its type" : error_;
      return std::nullopt;
    }
    Byte(kMessageEnd);
    return std::move(out_);
  }

 private:
  // Work still to be written under an id that references already use. A StringArray has no shape
  // and a Comparer has no value, so WritePending must not touch those pointers for them.
  struct Pending {
    int32_t id;
    enum What { Object, StringArray, ObjectArray, PairArray, Comparer } what;
    const Shape* shape;
    const Value* value;
  };

  // A member as a class record lists it: name, type byte and the type's extra information.
  struct MemberInfo {
    std::string name;
    uint8_t type;
    // Writes the extra type information; null when the type byte says all there is, as for a
    // string.
    std::function<void()> info;
  };

  // Checks only that the value is of the right outer sort, not its members, which are checked as
  // they are written. For an interface it also proves that `implementation` is a valid index,
  // which WritePending then relies on.
  static bool Fits(const Shape& s, const Value& v) {
    if (s.kind == Kind::Interface) {
      auto o = v.As<nrbf::Object>();
      return o && o->implementation >= 0 && static_cast<size_t>(o->implementation) < s.implementations.size();
    }
    return (s.kind == Kind::StringList && v.As<List>()) || (s.kind == Kind::Class && v.As<nrbf::Object>()) ||
           (s.kind == Kind::Dictionary && v.As<Dictionary>()) || (s.kind == Kind::List && v.As<ObjectList>());
  }

  // Refusing misfits here is what lets WritePending dereference the result of As without a check.
  bool Queue(int32_t id, Pending::What what, const Shape& s, const Value& v) {
    if (!Fits(s, v)) return false;
    queue_.push_back({id, what, &s, &v});
    return true;
  }

  // The formatter draws an id for every object it meets, also for one it has met before (which
  // keeps its first id), except when it is the very object met last.
  int32_t NewId() {
    // An unshared object is now the last one met, so a following repeat of an older string has to
    // draw an id again.
    previousKey_.clear();
    return previousId_ = ++nextId_;
  }
  // Looks up a shareable object by key and tells through `fresh` whether its record must still be
  // written. Key prefixes such as "s\n" and "o\n" keep strings, objects, arrays and comparers
  // apart.
  int32_t SharedId(const std::string& key, bool& fresh) {
    if (!previousKey_.empty() && key == previousKey_) {
      fresh = false;
      return previousId_;
    }
    // The id is drawn even when it goes unused. If "x" gets 5 and "y" gets 6, a second "x" uses up
    // 7 but returns 5, and the next new object becomes 8.
    int32_t drawn = ++nextId_;
    auto [it, isNew] = shared_.try_emplace(key, drawn);
    fresh = isNew;
    previousKey_ = key;
    return previousId_ = it->second;
  }

  void Byte(uint8_t b) { out_.push_back(b); }
  // Copies the memory as it stands. The format is little-endian, so numbers written this way need
  // a little-endian host.
  void Raw(const void* p, size_t n) {
    auto b = static_cast<const uint8_t*>(p);
    out_.insert(out_.end(), b, b + n);
  }
  void Int(int32_t v) { Raw(&v, 4); }
  void Text(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    // The length goes out seven bits at a time, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The loop runs at least once, so an empty string still writes its
    // zero length.
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      Byte(n ? (b | 0x80) : b);
    } while (n);
    Raw(s.data(), s.size());
  }
  void Reference(int32_t id) {
    Byte(kMemberReference);
    Int(id);
  }

  // A reference to an object, which is queued to be written the first time it is met.
  void ReferenceTo(const Shape& s, const Value& v) {
    // Identity 0 means the object is not shared and gets a record of its own. Objects and object
    // lists with the same nonzero id become one record, written from the first value met; later
    // values with that id are not looked at. String lists and dictionaries carry no identity here,
    // so they are written once per place.
    int32_t identity = 0;
    if (auto o = v.As<nrbf::Object>()) identity = o->id;
    if (auto l = v.As<ObjectList>()) identity = l->id;
    bool fresh = true;
    int32_t id = identity ? SharedId("o\n" + std::to_string(identity), fresh) : NewId();
    // The result of Queue can be ignored because callers have checked Fits already.
    if (fresh) Queue(id, Pending::Object, s, v);
    Reference(id);
  }

  // The library record of a member's, element's or value's declared type, before the record
  // that names it.
  void Declare(const Shape& s) {
    if (NamesLibrary(s.kind)) LibraryId(s.library);
  }

  bool Fail(std::string message) {
    // Keeps the first message, which is closest to the cause, and returns false so that callers
    // can return the call itself.
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  bool WritePending(const Pending& p) {
    switch (p.what) {
      case Pending::Object: {
        // Null for lists and dictionaries; only the class and interface cases use it.
        const auto* o = p.value->As<nrbf::Object>();
        switch (p.shape->kind) {
          case Kind::Class: return WriteClass(p.id, *p.shape, *o);
          case Kind::Interface: return WriteClass(p.id, p.shape->implementations[static_cast<size_t>(o->implementation)], *o);
          case Kind::StringList: return WriteList(p.id, *p.value);
          case Kind::List: return WriteObjectList(p.id, *p.shape, *p.value);
          default: return WriteDictionary(p.id, *p.shape, *p.value);
        }
      }
      case Pending::StringArray: return WriteStringArray(p.id, *p.value->As<List>());
      case Pending::ObjectArray: return WriteObjectArray(p.id, *p.shape->value, *p.value->As<ObjectList>());
      case Pending::PairArray: return WritePairs(p.id, *p.shape, *p.value->As<Dictionary>());
      // The comparer is a system class without members, so its header is the whole record.
      case Pending::Comparer: Header(p.id, ComparerName(*p.shape), ComparerName(*p.shape), 0, {}); return true;
    }
    return false;
  }

  // The functions returned capture `s` by reference and run within Header, so the shape has to
  // outlive the list of members.
  MemberInfo Describe(const std::string& name, const Shape& s) {
    switch (s.kind) {
      case Kind::String: return {name, kTString, nullptr};
      case Kind::StringList: return {name, kTSystemClass, [this] { Text(ListName()); }};
      case Kind::Dictionary: return {name, kTSystemClass, [this, &s] { Text(DictionaryName(s)); }};
      case Kind::List: return {name, kTSystemClass, [this, &s] { Text(ObjectListName(*s.value)); }};
      case Kind::Class:
      case Kind::Interface:
        return {name, kTClass, [this, &s] {
                  Text(s.name);
                  // LibraryId writes a record when the library is new, which here would land in
                  // the middle of a class record. Callers therefore run Declare first, so this
                  // only fetches the id.
                  Int(LibraryId(s.library));
                }};
      default: return {name, kTPrimitive, [this, code = PrimitiveCode(s.kind)] { Byte(code); }};
    }
  }

  // A library's id, its record written the first time.
  int32_t LibraryId(const std::string& library) {
    // Keyed by the full name, so a bare name and its completed form share one library record.
    std::string full = FullLibrary(library);
    auto [it, fresh] = libraries_.try_emplace(full, 0);
    if (fresh) {
      // Drawn from the same counter as object ids and never 0, which leaves 0 free to mean a
      // system class in Header.
      it->second = NewId();
      Byte(kLibrary);
      Int(it->second);
      Text(full);
    }
    return it->second;
  }

  // The full class header the first time a type appears, then a reference to it.
  void Header(int32_t id, const std::string& key, const std::string& name, int32_t library,
              const std::vector<MemberInfo>& members) {
    // Types are known by `key`, not by `name`, since one name can have two layouts or live in two
    // assemblies. The stored id is that of the first object of the type, to which later records
    // point for their member list.
    auto [it, fresh] = metadata_.try_emplace(key, id);
    if (!fresh) {
      Byte(kClassWithId);
      Int(id);
      Int(it->second);
      return;
    }
    // The order is fixed by the format: all names, all type bytes, then the extra information of
    // those types that have any, and the library last.
    Byte(library ? kClassWithMembersAndTypes : kSystemClassWithMembersAndTypes);
    Int(id);
    Text(name);
    Int(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Text(m.name);
    for (const auto& m : members) Byte(m.type);
    for (const auto& m : members)
      if (m.info) m.info();
    if (library) Int(library);
  }

  bool WriteClass(int32_t id, const Shape& s, const Object& o) {
    // Both lists are walked with one index below, so their sizes must agree first.
    if (o.members.size() != s.members.size()) return Fail("the object for " + s.name + " has the wrong member count");
    int32_t library = LibraryId(s.library);
    // A member's class names its library by id, so that library's record comes first.
    for (const Member& m : s.members) Declare(m.shape);
    std::vector<MemberInfo> members;
    for (const Member& m : s.members) members.push_back(Describe(m.name, m.shape));
    // The values must follow the header directly, in the order of the members. Strings are written
    // in place, while other objects only leave a reference here and are written later from the
    // queue.
    Header(id, s.name + "\n" + FullLibrary(s.library), s.name, library, members);
    for (size_t i = 0; i < s.members.size(); ++i)
      if (!WriteMember(s.members[i].shape, o.members[i], s.name + "." + s.members[i].name)) return false;
    return true;
  }

  // Primitives go out as bare bytes, because the class header has already given their type. Null
  // is accepted for strings and objects only; a null primitive ends in the failure below, which
  // names the member through `where`.
  bool WriteMember(const Shape& s, const Value& v, const std::string& where) {
    switch (s.kind) {
      case Kind::Boolean:
        if (auto b = v.As<bool>()) return Byte(*b ? 1 : 0), true;
        break;
      case Kind::Int32:
        if (auto i = v.As<int32_t>()) return Int(*i), true;
        break;
      case Kind::Int64:
        if (auto i = v.As<int64_t>()) return Raw(i, 8), true;
        break;
      case Kind::Single:
        if (auto f = v.As<float>()) return Raw(f, 4), true;
        break;
      case Kind::Double:
        if (auto d = v.As<double>()) return Raw(d, 8), true;
        break;
      case Kind::String:
        if (v.IsNull()) return Byte(kObjectNull), true;
        if (auto t = v.As<std::string>()) return WriteString(*t), true;
        break;
      case Kind::StringList:
      case Kind::Class:
      case Kind::Interface:
      case Kind::List:
      case Kind::Dictionary: {
        if (v.IsNull()) return Byte(kObjectNull), true;
        if (!Fits(s, v)) break;
        ReferenceTo(s, v);
        return true;
      }
    }
    return Fail(where + " does not hold a value of its type");
  }

  // The formatter writes a string once; a repeat is a reference.
  void WriteString(const std::string& text) {
    // Sharing goes by content, so equal strings from unrelated members become one record followed
    // by references.
    bool fresh = false;
    int32_t id = SharedId("s\n" + text, fresh);
    if (!fresh) return Reference(id);
    Byte(kObjectString);
    Int(id);
    Text(text);
  }

  bool WriteList(int32_t id, const Value& v) {
    const List& list = *v.As<List>();
    if (list.items.size() > static_cast<size_t>(kMaxElements)) return Fail("a list holds too many items");
    // A negative capacity means it was not given, and the one a growing list would have is used: 5
    // items give 8.
    int32_t capacity = list.capacity >= 0 ? list.capacity : GrownCapacity(list.items.size());
    if (capacity < static_cast<int32_t>(list.items.size()) || capacity > kMaxElements)
      return Fail("a list's capacity does not fit its items");
    auto int32 = [this] { Byte(kPInt32); };
    // The bare 6 is the member type of a string array, which needs no extra information;
    // ListObject checks for the same value.
    Header(id, ListName(), ListName(), 0,
           {{"_items", 6, nullptr}, {"_size", kTPrimitive, int32}, {"_version", kTPrimitive, int32}});
    // Every list without room shares the one empty array.
    bool fresh = true;
    int32_t items = capacity == 0 ? SharedId("a\n", fresh) : NewId();
    // Pushed directly instead of through Queue, because this entry has no shape for Fits to check;
    // `v` is already known to be a List.
    if (fresh) queue_.push_back({items, Pending::StringArray, nullptr, &v});
    Reference(items);
    Int(static_cast<int32_t>(list.items.size()));
    // Without a given version the item count is used, as if each item had been added once.
    Int(list.version >= 0 ? list.version : static_cast<int32_t>(list.items.size()));
    return true;
  }

  // A run of null array elements, as the formatter packs them.
  void Nulls(int32_t& nulls) {
    // Picks the shortest form: one null takes one byte, 2 to 255 take two, and 256 or more take
    // five. Zero writes nothing, so it may be called before every element, and the count is reset
    // for the next run.
    if (nulls == 1) {
      Byte(kObjectNull);
    } else if (nulls > 1 && nulls < 256) {
      Byte(kObjectNullMultiple256);
      Byte(static_cast<uint8_t>(nulls));
    } else if (nulls >= 256) {
      Byte(kObjectNullMultiple);
      Int(nulls);
    }
    nulls = 0;
  }

  bool WriteStringArray(int32_t id, const List& list) {
    // Must be computed exactly as in WriteList, which has already checked that the items fit.
    int32_t capacity = list.capacity >= 0 ? list.capacity : GrownCapacity(list.items.size());
    Byte(kArraySingleString);
    Int(id);
    Int(capacity);
    int32_t nulls = 0;
    for (const auto& item : list.items) {
      if (!item) {
        ++nulls;
        continue;
      }
      Nulls(nulls);
      WriteString(*item);
    }
    // The unused slots count as nulls and join any null items at the end: 5 items in a capacity of
    // 8 add three.
    nulls += capacity - static_cast<int32_t>(list.items.size());
    Nulls(nulls);
    return true;
  }

  bool WriteObjectList(int32_t id, const Shape& s, const Value& v) {
    const ObjectList& list = *v.As<ObjectList>();
    if (list.items.size() > static_cast<size_t>(kMaxElements)) return Fail("a list holds too many items");
    int32_t capacity = list.capacity >= 0 ? list.capacity : GrownCapacity(list.items.size());
    if (capacity < static_cast<int32_t>(list.items.size()) || capacity > kMaxElements)
      return Fail("a list's capacity does not fit its items");
    const Shape& element = *s.value;
    // The header's "_items" member names the element's library by id, so its record has to be out
    // before the header starts.
    Declare(element);
    auto int32 = [this] { Byte(kPInt32); };
    std::string name = ObjectListName(element);
    Header(id, name, name, 0,
           {{"_items", kTClass,
             [this, &element] {
               Text(element.name + "[]");
               Int(LibraryId(element.library));
             }},
            {"_size", kTPrimitive, int32},
            {"_version", kTPrimitive, int32}});
    // Lists of one element type without room share that type's one empty array.
    bool fresh = true;
    // The element name cannot be empty in a valid shape, so this key never meets the "a\n" of
    // string lists.
    int32_t items = capacity == 0 ? SharedId("a\n" + element.name, fresh) : NewId();
    if (fresh) queue_.push_back({items, Pending::ObjectArray, &s, &v});
    Reference(items);
    Int(static_cast<int32_t>(list.items.size()));
    Int(list.version >= 0 ? list.version : static_cast<int32_t>(list.items.size()));
    return true;
  }

  // Writes the array behind an object list. The elements are references, and their objects are
  // queued in turn, so a list of objects does not nest records.
  bool WriteObjectArray(int32_t id, const Shape& element, const ObjectList& list) {
    int32_t capacity = list.capacity >= 0 ? list.capacity : GrownCapacity(list.items.size());
    Byte(kBinaryArray);
    Int(id);
    Byte(0);  // single-dimensional
    Int(1);
    Int(capacity);
    Byte(kTClass);
    Text(element.name);
    // WriteObjectList has declared this library already, so no record is written inside the
    // array's header.
    Int(LibraryId(element.library));
    int32_t nulls = 0;
    for (const Value& item : list.items) {
      if (item.IsNull()) {
        ++nulls;
        continue;
      }
      // Needed before ReferenceTo, which would otherwise refer to an object that Queue had turned
      // down.
      if (!Fits(element, item)) return Fail("a list item is not a " + element.name);
      Nulls(nulls);
      ReferenceTo(element, item);
    }
    nulls += capacity - static_cast<int32_t>(list.items.size());
    Nulls(nulls);
    return true;
  }

  // Writes the dictionary's own record, while the entries go to a separate pair array that is
  // queued. Counts, hash size and keys are all checked first, before any byte of the record goes
  // out.
  bool WriteDictionary(int32_t id, const Shape& s, const Value& v) {
    const Dictionary& d = *v.As<Dictionary>();
    size_t n = d.keys.size();
    if (d.values.size() != n) return Fail("a dictionary has unequal key and value counts");
    if (n > static_cast<size_t>(kMaxElements)) return Fail("a dictionary holds too many entries");
    int32_t hashSize = d.hashSize >= 0 ? d.hashSize : GrownHashSize(n);
    if (hashSize == 0 && n > 0) return Fail("a dictionary with entries needs a hash size");
    if (!UniqueKeys(*s.key, d.keys)) return false;
    // A hash size of 0 means a dictionary that never held an entry; it has no KeyValuePairs
    // member. One that was emptied again keeps its size and writes an empty array.
    bool pairs = hashSize > 0;
    std::string comparer = ComparerName(s);
    auto int32 = [this] { Byte(kPInt32); };
    std::vector<MemberInfo> members = {{"Version", kTPrimitive, int32},
                                       {"Comparer", kTSystemClass, [this, &comparer] { Text(comparer); }},
                                       {"HashSize", kTPrimitive, int32}};
    if (pairs) members.push_back({"KeyValuePairs", kTSystemClass, [this, &s] { Text(PairName(s) + "[]"); }});
    // One never filled lists fewer members, so it has its own metadata.
    Header(id, DictionaryName(s) + (pairs ? "\n4" : "\n3"), DictionaryName(s), 0, members);
    Int(d.version >= 0 ? d.version : static_cast<int32_t>(n));
    // The default comparer is one object per key type, shared by every dictionary.
    bool fresh = false;
    int32_t comparerId = SharedId("c\n" + comparer, fresh);
    if (fresh) queue_.push_back({comparerId, Pending::Comparer, &s, nullptr});
    Reference(comparerId);
    Int(hashSize);
    if (pairs) {
      int32_t pid = NewId();
      // Handed on with the dictionary's own shape and value, from which WritePairs takes the key
      // and value types.
      queue_.push_back({pid, Pending::PairArray, &s, &v});
      Reference(pid);
    }
    return true;
  }

  // Also refuses null keys, as a null holds neither a string nor an Int32. Only one of the two
  // sets is used in a call.
  bool UniqueKeys(const Shape& key, const std::vector<Value>& keys) {
    std::set<std::string> texts;
    std::set<int32_t> ints;
    for (const Value& k : keys) {
      if (key.kind == Kind::String) {
        auto t = k.As<std::string>();
        if (!t) return Fail("a dictionary key is not a string");
        if (!texts.insert(*t).second) return Fail("a dictionary holds the key \"" + *t + "\" twice");
      } else {
        auto i = k.As<int32_t>();
        if (!i) return Fail("a dictionary key is not an Int32");
        if (!ints.insert(*i).second) return Fail("a dictionary holds the key " + std::to_string(*i) + " twice");
      }
    }
    return true;
  }

  bool WritePairs(int32_t id, const Shape& s, const Dictionary& d) {
    std::string pair = PairName(s);
    Byte(kBinaryArray);
    Int(id);
    Byte(0);  // single-dimensional
    Int(1);
    Int(static_cast<int32_t>(d.keys.size()));
    Byte(kTSystemClass);
    Text(pair);
    // The library record sits between the array's header and its first pair, since the pair's
    // header may name that library. InlineValue accepts library records at this place.
    Declare(*s.value);
    std::vector<MemberInfo> members = {Describe("key", *s.key), Describe("value", *s.value)};
    // Each pair takes its id from the counter without NewId, so the object met last stays the
    // last: a value "x" followed by the key "x" draws no extra id. The first pair carries the full
    // header and the others point to it by its negative id.
    for (size_t i = 0; i < d.keys.size(); ++i) {
      // Pairs are value types: written in place, with negative ids.
      Header(-(++nextId_), pair, pair, 0, members);
      if (!WriteMember(*s.key, d.keys[i], "a dictionary key") ||
          !WriteMember(*s.value, d.values[i], "a dictionary value"))
        return false;
    }
    return true;
  }

  std::vector<uint8_t> out_;
  // The last id given out; objects, pairs and libraries all draw from it.
  int32_t nextId_ = 0;
  std::string error_;
  std::deque<Pending> queue_;
  // Objects that can be met again (strings, comparers, the empty array) by what they are.
  std::unordered_map<std::string, int32_t> shared_;
  // Key of the shared object met last; empty when the last one was not shareable, which no real
  // key can be.
  std::string previousKey_;
  int32_t previousId_ = 0;
  // Maps a type's key to the id of the first object written with its full header.
  std::map<std::string, int32_t> metadata_;
  std::map<std::string, int32_t> libraries_;

};


// ---------------------------------------------------------------------------------------------
// Reader: first the records as the file declares them (checked against the bytes left), then
// the caller's shape matched against them. Nothing in the file picks a type to build.

struct ClassMeta {
  // The vectors below run in parallel, one entry per member, and all have the same size once
  // parsed. An entry that does not apply to a member's type stays empty or zero.
  std::string name;
  int32_t library = 0;  // 0: a system class
  std::vector<std::string> names;
  std::vector<uint8_t> types;
  std::vector<std::string> infos;  // class name for SystemClass and Class members
  std::vector<uint8_t> primitives;
  std::vector<int32_t> libraries;  // for Class members
};

// One parsed record or value. The kind decides which fields mean anything, and `id` has three
// uses, so check the kind before reading it.
struct Node {
  enum class Kind : uint8_t { Null, NullRun, Primitive, String, Reference, Class, Array } kind = Kind::Null;
  uint8_t primitive = 0;
  uint8_t record = 0;  // Array: which array record
  uint8_t elementType = 0;  // Array: the elements' member type
  int32_t library = 0;      // Array of a Class: the element class's library
  // The raw bytes of a primitive, at most eight; shorter ones fill the first bytes and the others
  // stay zero.
  uint64_t bits = 0;
  int32_t id = 0;      // object id; Reference: the target; NullRun: the count
  int32_t length = 0;  // Array
  std::string text;    // String; Array: element class name
  // Points into the Parser's metas_, so a node must not outlive its Parser.
  const ClassMeta* meta = nullptr;
  std::vector<Node> children;      // Class: member values; Array: elements that are not null
  std::vector<int32_t> positions;  // Array: each child's index
};

class Parser {
 public:
  // Keeps a view only, so the bytes must live as long as the parsing goes on.
  explicit Parser(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool Run(std::string& error) {
    // Register has to come second: it stores pointers to nodes, and vectors of children may still
    // move theirs while Stream is reading.
    bool ok = Stream() && Register();
    if (!ok) error = error_;
    return ok;
  }

  int32_t root() const { return root_; }
  const Node* Find(int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second;
  }
  const std::string* Library(int32_t id) const {
    auto it = libraries_.find(id);
    return it == libraries_.end() ? nullptr : &it->second;
  }

 private:
  bool Fail(const std::string& message) {
    if (error_.empty()) error_ = message + " at byte " + std::to_string(pos_);
    return false;
  }
  // Cannot wrap, because every read compares with it before moving pos_.
  size_t Left() const { return bytes_.size() - pos_; }
  bool Byte(uint8_t& out) {
    if (Left() < 1) return Fail("the data ends early");
    out = bytes_[pos_++];
    return true;
  }
  bool Bytes(void* out, size_t n) {
    if (Left() < n) return Fail("the data ends early");
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool Int(int32_t& out) { return Bytes(&out, 4); }
  // Limits a count before anything is sized by it; negative counts are refused as well.
  bool Count(int32_t& out, const char* what) {
    if (!Int(out)) return false;
    if (out < 0 || out > kMaxElements) return Fail(std::string("a bad ") + what);
    return true;
  }
  bool Text(std::string& out) {
    uint32_t n = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      // The fifth byte may only add three bits, for 31 in all, and must not announce a sixth. This
      // also ends the loop at the latest here.
      if (shift == 28 && (b & 0xf8)) return Fail("a string length is out of range");
      n |= static_cast<uint32_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a false length cannot cause a large allocation.
    if (n > Left()) return Fail("a string runs past the end");
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }

  // Reads the header, then top-level records up to the end mark. Library records go to their
  // table, and everything else becomes a node of top_.
  bool Stream() {
    uint8_t type;
    int32_t header, major, minor;
    if (!Byte(type) || type != kHeader) return Fail("the stream header is missing");
    if (!Int(root_) || !Int(header) || !Int(major) || !Int(minor)) return false;
    if (major != 1 || minor != 0) return Fail("an unknown format version");
    for (;;) {
      if (!Byte(type)) return false;
      if (type == kMessageEnd) break;
      if (type == kLibrary) {
        if (!LibraryRecord()) return false;
        continue;
      }
      Node& n = top_.emplace_back();
      if (!Object(type, n, 0)) return false;
    }
    // The end mark must be the last byte, so two joined streams are refused.
    if (Left() != 0) return Fail("bytes follow the end of the stream");
    return true;
  }

  bool LibraryRecord() {
    int32_t id;
    std::string name;
    if (!Int(id) || !Text(name)) return false;
    if (!libraries_.emplace(id, std::move(name)).second) return Fail("a library id is used twice");
    return true;
  }

  // A record that is an object of its own: class, string or array.
  bool Object(uint8_t type, Node& n, int depth) {
    // Guards the recursion through ClassRecord, Elements and InlineValue, whose depth is set by
    // the data.
    if (depth > kMaxDepth) return Fail("records nest too deep");
    switch (type) {
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: return ClassRecord(type, n, depth);
      case kObjectString:
        n.kind = Node::Kind::String;
        return Int(n.id) && Text(n.text);
      case kArraySingleString: return StringArray(n, depth);
      case kBinaryArray: return BinaryArray(n, depth);
      default: return Fail("an unexpected record type " + std::to_string(type));
    }
  }

  // Reads a class's layout, or finds it by the id of an earlier object, and then the member values
  // that follow. The layout alone decides how many values are read and in which form.
  bool ClassRecord(uint8_t type, Node& n, int depth) {
    n.kind = Node::Kind::Class;
    if (!Int(n.id)) return false;
    if (type == kClassWithId) {
      int32_t metaId;
      if (!Int(metaId)) return false;
      auto it = metas_.find(metaId);
      if (it == metas_.end()) return Fail("a class refers to metadata not yet seen");
      n.meta = &it->second;
    } else {
      ClassMeta meta;
      int32_t count;
      if (!Text(meta.name) || !Int(count)) return false;
      // Every member needs at least one byte for its name, so more members than bytes left cannot
      // be right. The check comes before the resizes and keeps them within the size of the data.
      if (count < 0 || static_cast<size_t>(count) > Left()) return Fail("a member count exceeds the data");
      meta.names.resize(count);
      meta.types.resize(count);
      meta.infos.resize(count);
      meta.primitives.resize(count);
      meta.libraries.resize(count);
      for (auto& name : meta.names)
        if (!Text(name)) return false;
      for (auto& t : meta.types) {
        if (!Byte(t)) return false;
        if (t > kTPrimitiveArray) return Fail("an unknown member type");
      }
      for (int32_t i = 0; i < count; ++i) {
        uint8_t t = meta.types[i];
        if (t == kTPrimitive || t == kTPrimitiveArray) {
          if (!Byte(meta.primitives[i])) return false;
          // Refused here, so Primitive never sees a code of size 0.
          if (PrimitiveSize(meta.primitives[i]) == 0) return Fail("an unsupported primitive type");
        } else if (t == kTSystemClass) {
          if (!Text(meta.infos[i])) return false;
        } else if (t == kTClass) {
          if (!Text(meta.infos[i]) || !Int(meta.libraries[i])) return false;
        }
      }
      if (type == kClassWithMembersAndTypes) {
        if (!Int(meta.library)) return false;
        if (!libraries_.count(meta.library)) return Fail("a class names a library not yet seen");
        // ClassMeta uses 0 for system classes; with a library 0 allowed, an ordinary class could
        // pass for one in SystemMembers.
        if (meta.library == 0) return Fail("a class names library 0");
      }
      // Stored under the id of the object that brought it, which is what later ClassWithId records
      // name.
      auto [it, fresh] = metas_.emplace(n.id, std::move(meta));
      if (!fresh) return Fail("an object id is used twice");
      n.meta = &it->second;
    }
    const ClassMeta& meta = *n.meta;
    // Sized once before reading, so the reference to each child stays valid while its own children
    // are read.
    n.children.resize(meta.types.size());
    for (size_t i = 0; i < meta.types.size(); ++i) {
      Node& child = n.children[i];
      // A primitive has no record byte in front; all other members begin with one.
      if (meta.types[i] == kTPrimitive) {
        if (!Primitive(meta.primitives[i], child)) return false;
      } else if (!InlineValue(child, depth + 1, false)) {
        return false;
      }
    }
    return true;
  }

  bool Primitive(uint8_t code, Node& n) {
    n.kind = Node::Kind::Primitive;
    n.primitive = code;
    return Bytes(&n.bits, static_cast<size_t>(PrimitiveSize(code)));
  }

  // A member value or array element written in place: a reference, null, a string or a value
  // type's record (which a library record may precede). Null runs only appear in arrays.
  bool InlineValue(Node& n, int depth, bool inArray) {
    uint8_t type;
    if (!Byte(type)) return false;
    // Each turn reads a whole library record, so the loop ends with the data at the latest.
    while (type == kLibrary) {
      if (!LibraryRecord() || !Byte(type)) return false;
    }
    switch (type) {
      case kMemberReference:
        n.kind = Node::Kind::Reference;
        return Int(n.id);
      case kObjectNull: n.kind = Node::Kind::Null; return true;
      case kObjectNullMultiple256:
      case kObjectNullMultiple: {
        if (!inArray) return Fail("a null run outside an array");
        n.kind = Node::Kind::NullRun;
        // The run's length is kept in `id`. It is not checked here; Elements compares it with the
        // room left in the array.
        if (type == kObjectNullMultiple) return Int(n.id);
        uint8_t count;
        if (!Byte(count)) return false;
        n.id = count;
        return true;
      }
      // Arrays are not among the records taken in place: they must stand at the top level and be
      // referred to.
      case kObjectString:
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: return Object(type, n, depth);
      default: return Fail("an unexpected record type " + std::to_string(type));
    }
  }

  // Elements until `length` are filled; each takes at least one byte, and a null run may not
  // pass the end.
  bool Elements(Node& n, int depth) {
    // Nulls are counted but not stored, and each real element keeps its index in `positions`. With
    // length 4, a run of two nulls, a reference and a null give one child at position 2. Nothing
    // is reserved from `length`, so memory follows the elements actually present.
    int64_t filled = 0;
    while (filled < n.length) {
      Node element;
      if (!InlineValue(element, depth + 1, true)) return false;
      if (element.kind == Node::Kind::NullRun) {
        // A run below 1 would leave the loop without progress or move it backwards.
        if (element.id < 1 || element.id > n.length - filled) return Fail("a null run passes the array's end");
        filled += element.id;
      } else if (element.kind == Node::Kind::Null) {
        ++filled;
      } else {
        n.positions.push_back(static_cast<int32_t>(filled++));
        n.children.push_back(std::move(element));
      }
    }
    return true;
  }

  bool StringArray(Node& n, int depth) {
    n.kind = Node::Kind::Array;
    n.record = kArraySingleString;
    // Whether the elements really are strings is left to the Matcher.
    return Int(n.id) && Count(n.length, "array length") && Elements(n, depth);
  }

  bool BinaryArray(Node& n, int depth) {
    n.kind = Node::Kind::Array;
    n.record = kBinaryArray;
    uint8_t shape, type;
    int32_t rank;
    if (!Int(n.id) || !Byte(shape) || !Int(rank)) return false;
    if (shape != 0 || rank != 1) return Fail("only single-dimensional arrays are read");
    if (!Count(n.length, "array length") || !Byte(type)) return false;
    // Only arrays of classes (a list's items, a dictionary's pairs) are part of the shapes read.
    if (type != kTSystemClass && type != kTClass) return Fail("an unsupported array element type");
    n.elementType = type;
    if (!Text(n.text)) return false;
    if (type == kTClass) {
      // The library is named by id and must have been read already, so SameLibrary can look it up
      // later.
      if (!Int(n.library)) return false;
      if (!libraries_.count(n.library)) return Fail("an array names a library not yet seen");
    }
    return Elements(n, depth);
  }

  // Every object by id, once the tree no longer moves.
  bool Register() {
    for (const Node& n : top_)
      if (!Register(n)) return false;
    if (!objects_.count(root_)) return Fail("the root object is missing");
    return true;
  }
  bool Register(const Node& n) {
    if (n.kind == Node::Kind::String || n.kind == Node::Kind::Class || n.kind == Node::Kind::Array) {
      // References and nulls are not entered, so Find returns only strings, classes and arrays.
      // One id for two objects would make references ambiguous.
      if (!objects_.emplace(n.id, &n).second) return Fail("an object id is used twice");
    }
    for (const Node& c : n.children)
      if (!Register(c)) return false;
    return true;
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  int32_t root_ = 0;
  std::string error_;
  // A deque, whose elements stay in place when more are added at the end.
  std::deque<Node> top_;
  // A map, because nodes keep pointers to its entries and those must stay valid as it grows.
  std::map<int32_t, ClassMeta> metas_;
  std::map<int32_t, std::string> libraries_;
  // Points into the tree below top_; filled by Register and empty until then.
  std::unordered_map<int32_t, const Node*> objects_;
};

// Matches the parsed records against the caller's shape.
class Matcher {
 public:
  // Reads nodes straight from the Parser, which must therefore outlive it.
  explicit Matcher(const Parser& p) : p_(p) {}
  std::string error;

  std::optional<Value> Root(const Shape& s) {
    const Node* root = p_.Find(p_.root());
    if (!root) return Fail("the root object is missing");
    return Reference(s, *root, 0);
  }

 private:
  // Returns nullopt so that functions with an optional result can return it directly; those
  // returning bool add ", false".
  std::nullopt_t Fail(const std::string& message) {
    if (error.empty()) error = message;
    return std::nullopt;
  }

  // A file may point many members at one big list; the items made in all are bounded.
  bool Spend(size_t items) {
    // Compared before subtracting, since the unsigned budget would wrap around.
    if (items > budget_) return Fail("the file holds too many items"), false;
    budget_ -= items;
    return true;
  }
  size_t budget_ = 4 * static_cast<size_t>(kMaxElements);

  // One step is enough: Find never gives back another reference.
  const Node* Resolve(const Node& n) {
    if (n.kind != Node::Kind::Reference) return &n;
    const Node* target = p_.Find(n.id);
    if (!target) Fail("a reference to a missing object");
    return target;
  }

  // A class, list or dictionary object (not null).
  std::optional<Value> Reference(const Shape& s, const Node& n, int depth) {
    // Also ends cycles. An object that refers to itself is followed until the depth passes the
    // limit, and the read fails.
    if (depth > kMaxDepth) return Fail("objects nest too deep");
    const Node* target = Resolve(n);
    if (!target) return std::nullopt;
    if (target->kind != Node::Kind::Class) return Fail("an object is not a class record");
    // Paid on every visit, because an object referred to from ten places is built ten times.
    if (!Spend(1)) return std::nullopt;
    std::optional<Value> out;
    switch (s.kind) {
      case Kind::Class: out = ClassObject(s, *target, depth); break;
      case Kind::Interface: out = ImplementationObject(s, *target, depth); break;
      case Kind::StringList: return ListObject(*target);
      case Kind::List: out = ObjectListObject(s, *target, depth); break;
      default: return DictionaryObject(s, *target, depth);
    }
    // The file's id tells the places that share one object.
    if (out) {
      // The Writer uses this id to make the copies one object again, so sharing survives reading
      // and writing back.
      if (auto* o = std::get_if<nrbf::Object>(&out->data)) o->id = target->id;
      if (auto* l = std::get_if<ObjectList>(&out->data)) l->id = target->id;
    }
    return out;
  }

  bool SameLibrary(int32_t fileLibrary, const std::string& library) const {
    const std::string* lib = p_.Library(fileLibrary);
    // Compares the simple names only, so data from another version of the same assembly still
    // matches.
    return lib && SimpleName(*lib) == SimpleName(FullLibrary(library));
  }

  // One of the classes the interface allows, and which.
  std::optional<Value> ImplementationObject(const Shape& s, const Node& n, int depth) {
    // The class name and library pick the candidate. Once they match, a problem in its members is
    // final and no other class is tried.
    for (size_t i = 0; i < s.implementations.size(); ++i) {
      const Shape& c = s.implementations[i];
      if (n.meta->name != c.name || !SameLibrary(n.meta->library, c.library)) continue;
      auto v = ClassObject(c, n, depth);
      // Writer needs this index to know which class to write; without it Fits would judge by
      // whatever the field held before.
      if (v) std::get<nrbf::Object>(v->data).implementation = static_cast<int32_t>(i);
      return v;
    }
    return Fail("the object is a " + n.meta->name + ", which " + s.name + " does not allow");
  }

  std::optional<Value> ObjectListObject(const Shape& s, const Node& n, int depth) {
    const Shape& element = *s.value;
    const ClassMeta& meta = *n.meta;
    // Besides the names this proves that there are exactly three members, so the indexes 0 to 2
    // below are in range.
    if (!SystemMembers(meta, ObjectListName(element), {"_items", "_size", "_version"})) return std::nullopt;
    if (meta.types[0] != kTClass || meta.infos[0] != element.name + "[]" || !SameLibrary(meta.libraries[0], element.library))
      return Fail("the list's items are not an array of " + element.name);
    auto size = Int32Member(meta, n, 1);
    auto version = Int32Member(meta, n, 2);
    if (!size || !version) return std::nullopt;
    const Node* items = Resolve(n.children[0]);
    if (!items) return std::nullopt;
    if (items->kind != Node::Kind::Array || items->record != kBinaryArray || items->elementType != kTClass ||
        items->text != element.name || !SameLibrary(items->library, element.library))
      return Fail("the list's items are not an array of " + element.name);
    if (*size < 0 || *size > items->length) return Fail("the list's size exceeds its array");
    // Paid before the resize, so a refused list is never allocated.
    if (!Spend(static_cast<size_t>(*size))) return std::nullopt;
    ObjectList list;
    // Capacity and version are kept as read, so writing the list again gives the same numbers.
    list.capacity = items->length;
    list.version = *version;
    list.items.resize(static_cast<size_t>(*size));
    // Only elements that are not null appear here, so null items keep the empty Value from the
    // resize.
    for (size_t i = 0; i < items->children.size(); ++i) {
      int32_t at = items->positions[i];
      // Slots between size and capacity must be null; a list of size 2 in an array of 4 may fill
      // positions 0 and 1 only.
      if (at >= *size) return Fail("the list holds an item past its size");
      if (items->children[i].kind != Node::Kind::Reference) return Fail("a list item is not an object");
      auto item = Reference(element, items->children[i], depth + 1);
      if (!item) return std::nullopt;
      list.items[static_cast<size_t>(at)] = std::move(*item);
    }
    return Value(std::move(list));
  }

  // Checks the declared member type against the shape, then reads the value.
  std::optional<Value> MemberValue(const Shape& s, const ClassMeta& meta, size_t i, const Node& n, int depth) {
    uint8_t t = meta.types[i];
    bool declared = false;
    switch (s.kind) {
      case Kind::String: declared = t == kTString; break;
      case Kind::StringList: declared = t == kTSystemClass && meta.infos[i] == ListName(); break;
      case Kind::Dictionary: declared = t == kTSystemClass && meta.infos[i] == DictionaryName(s); break;
      case Kind::List: declared = t == kTSystemClass && meta.infos[i] == ObjectListName(*s.value); break;
      case Kind::Class:
      case Kind::Interface:
        declared = t == kTClass && meta.infos[i] == s.name && SameLibrary(meta.libraries[i], s.library);
        break;
      default: declared = t == kTPrimitive && meta.primitives[i] == PrimitiveCode(s.kind); break;
    }
    if (!declared) return Fail("member " + meta.names[i] + " of " + meta.name + " has another type");
    return Plain(s, n, depth);
  }

  // A value whose declared type already matched the shape.
  std::optional<Value> Plain(const Shape& s, const Node& n, int depth) {
    if (IsPrimitive(s.kind)) {
      if (n.kind != Node::Kind::Primitive || n.primitive != PrimitiveCode(s.kind)) return Fail("a primitive is not of its type");
      switch (s.kind) {
        case Kind::Boolean:
          // Refused because a bool cannot keep any other byte, so writing it back would change the
          // data.
          if (n.bits > 1) return Fail("a boolean is neither 0 nor 1");
          return Value(n.bits == 1);
        case Kind::Int32: return Value(static_cast<int32_t>(static_cast<uint32_t>(n.bits)));
        case Kind::Int64: return Value(static_cast<int64_t>(n.bits));
        case Kind::Single: {
          float f;
          uint32_t b = static_cast<uint32_t>(n.bits);
          std::memcpy(&f, &b, 4);
          return Value(f);
        }
        default: {
          double d;
          std::memcpy(&d, &n.bits, 8);
          return Value(d);
        }
      }
    }
    // Reached only after primitives are done, so null is accepted for strings and objects alone.
    if (n.kind == Node::Kind::Null) return Value();
    if (s.kind == Kind::String) {
      const Node* target = Resolve(n);
      if (!target) return std::nullopt;
      if (target->kind != Node::Kind::String) return Fail("a string member does not hold a string");
      return Value(target->text);
    }
    // Each step into an object adds one to the depth that Reference limits.
    return Reference(s, n, depth + 1);
  }

  std::optional<Value> ClassObject(const Shape& s, const Node& n, int depth) {
    const ClassMeta& meta = *n.meta;
    if (meta.name != s.name || !SameLibrary(meta.library, s.library))
      return Fail("the object is a " + meta.name + ", not a " + s.name);
    // Equal counts let one index run over the shape, the names and the children below.
    if (meta.names.size() != s.members.size()) return Fail(s.name + " has another member count");
    nrbf::Object out;
    for (size_t i = 0; i < s.members.size(); ++i) {
      // Members must come in the order of the shape; the same names in another order are refused.
      if (meta.names[i] != s.members[i].name) return Fail(s.name + " has member " + meta.names[i] + " in place of " + s.members[i].name);
      auto v = MemberValue(s.members[i].shape, meta, i, n.children[i], depth);
      if (!v) return std::nullopt;
      out.members.push_back(std::move(*v));
    }
    return Value(std::move(out));
  }

  // Library 0 is required, so a class of the same name from some assembly does not pass for the
  // system type.
  bool SystemMembers(const ClassMeta& meta, const std::string& name, std::initializer_list<const char*> names) {
    if (meta.name != name || meta.library != 0) return Fail("the object is a " + meta.name + ", not a " + name), false;
    if (meta.names.size() != names.size()) return Fail(name + " has another member count"), false;
    size_t i = 0;
    for (const char* expected : names)
      if (meta.names[i++] != expected) return Fail(name + " has an unexpected member " + meta.names[i - 1]), false;
    return true;
  }

  std::optional<int32_t> Int32Member(const ClassMeta& meta, const Node& n, size_t i) {
    if (meta.types[i] != kTPrimitive || meta.primitives[i] != kPInt32) return Fail(meta.names[i] + " is not an Int32");
    // The layout was just checked as Int32 and the Parser read the value by that layout, so the
    // bits hold one.
    return static_cast<int32_t>(static_cast<uint32_t>(n.children[i].bits));
  }

  std::optional<Value> ListObject(const Node& n) {
    const ClassMeta& meta = *n.meta;
    if (!SystemMembers(meta, ListName(), {"_items", "_size", "_version"})) return std::nullopt;
    if (meta.types[0] != 6) return Fail("the list's items are not a string array");
    auto size = Int32Member(meta, n, 1);
    auto version = Int32Member(meta, n, 2);
    if (!size || !version) return std::nullopt;
    const Node* items = Resolve(n.children[0]);
    if (!items) return std::nullopt;
    if (items->kind != Node::Kind::Array || items->record != kArraySingleString) return Fail("the list's items are not a string array");
    if (*size < 0 || *size > items->length) return Fail("the list's size exceeds its array");
    if (!Spend(static_cast<size_t>(*size))) return std::nullopt;
    List list;
    list.capacity = items->length;
    list.version = *version;
    list.items.resize(static_cast<size_t>(*size));
    for (size_t i = 0; i < items->children.size(); ++i) {
      int32_t at = items->positions[i];
      if (at >= *size) return Fail("the list holds an item past its size");
      // A string may stand in the array itself or be a reference to an earlier one; Resolve covers
      // both.
      const Node* text = Resolve(items->children[i]);
      if (!text) return std::nullopt;
      if (text->kind != Node::Kind::String) return Fail("a list item is not a string");
      list.items[static_cast<size_t>(at)] = text->text;
    }
    return Value(std::move(list));
  }

  std::optional<Value> DictionaryObject(const Shape& s, const Node& n, int depth) {
    const ClassMeta& meta = *n.meta;
    // Four members mean the pairs are present. Any other count is checked against the short form,
    // where SystemMembers refuses it unless it is three.
    bool pairs = meta.names.size() == 4;
    if (!(pairs ? SystemMembers(meta, DictionaryName(s), {"Version", "Comparer", "HashSize", "KeyValuePairs"})
                : SystemMembers(meta, DictionaryName(s), {"Version", "Comparer", "HashSize"})))
      return std::nullopt;
    auto version = Int32Member(meta, n, 0);
    auto hashSize = Int32Member(meta, n, 2);
    if (!version || !hashSize) return std::nullopt;
    if (meta.types[1] != kTSystemClass || meta.infos[1] != ComparerName(s)) return Fail("the dictionary's comparer is not the default one");
    const Node* comparer = n.children[1].kind == Node::Kind::Null ? nullptr : Resolve(n.children[1]);
    // The comparer must be the default one for the key type and have no members; it is not kept,
    // since Writer makes the same one again.
    if (!comparer || comparer->kind != Node::Kind::Class || !SystemMembers(*comparer->meta, ComparerName(s), {}))
      return Fail("the dictionary's comparer is missing or foreign");
    // Size and member list must agree: 0 goes with three members, anything above with four.
    if (*hashSize < 0 || (*hashSize > 0) != pairs) return Fail("the dictionary's hash size does not fit its pairs");
    Dictionary d;
    d.version = *version;
    d.hashSize = *hashSize;
    if (!pairs) return Value(std::move(d));
    if (meta.types[3] != kTSystemClass || meta.infos[3] != PairName(s) + "[]") return Fail("the dictionary's pairs have another type");
    const Node* array = Resolve(n.children[3]);
    if (!array) return std::nullopt;
    if (array->kind != Node::Kind::Array || array->record != kBinaryArray || array->text != PairName(s))
      return Fail("the dictionary's pairs are not an array of pairs");
    // The parser stores no child for a null, so fewer children than the length means that an entry
    // is null.
    if (array->children.size() != static_cast<size_t>(array->length)) return Fail("the dictionary holds a null pair");
    if (!Spend(array->children.size())) return std::nullopt;
    std::set<std::string> texts;
    std::set<int32_t> ints;
    for (const Node& element : array->children) {
      const Node* pair = Resolve(element);
      if (!pair) return std::nullopt;
      if (pair->kind != Node::Kind::Class || !SystemMembers(*pair->meta, PairName(s), {"key", "value"}))
        return Fail("a dictionary entry is not a pair");
      auto key = MemberValue(*s.key, *pair->meta, 0, pair->children[0], depth);
      if (!key) return std::nullopt;
      auto value = MemberValue(*s.value, *pair->meta, 1, pair->children[1], depth);
      if (!value) return std::nullopt;
      // A null key holds neither type, takes the last branch and is refused together with repeats.
      bool fresh = key->As<std::string>()  ? texts.insert(*key->As<std::string>()).second
                   : key->As<int32_t>()    ? ints.insert(*key->As<int32_t>()).second
                                           : false;
      if (!fresh) return Fail("a dictionary key is null or repeated");
      d.keys.push_back(std::move(*key));
      d.values.push_back(std::move(*value));
    }
    return Value(std::move(d));
  }

  const Parser& p_;
};

}  // namespace

Shape Shape::Class(std::string name, std::string library, std::vector<Member> members) {
  Shape s{Kind::Class};
  s.name = std::move(name);
  s.library = std::move(library);
  s.members = std::move(members);
  return s;
}

// The element sits behind a shared pointer, because a Shape cannot contain another by value;
// copies of the list shape share it.
Shape Shape::List(Shape element) {
  Shape s{Kind::List};
  s.value = std::make_shared<const Shape>(std::move(element));
  return s;
}

Shape Shape::Interface(std::string name, std::string library, std::vector<Shape> implementations) {
  Shape s{Kind::Interface};
  s.name = std::move(name);
  s.library = std::move(library);
  s.implementations = std::move(implementations);
  return s;
}

Shape Shape::Dictionary(Shape key, Shape value) {
  Shape s{Kind::Dictionary};
  s.key = std::make_shared<const Shape>(std::move(key));
  s.value = std::make_shared<const Shape>(std::move(value));
  return s;
}

// Adds or replaces an entry and keeps version and hash size as a real dictionary would have them.
// Keys are searched one by one, so the cost grows with the number of entries.
void Set(Dictionary& d, Value key, Value value) {
  const size_t count = d.keys.size();
  // Unset numbers are first given the values Writer would derive for the present entries. Three
  // entries without a version count as version 3, and this call makes it 4.
  if (d.version < 0) d.version = static_cast<int32_t>(count);
  if (d.hashSize < 0) d.hashSize = GrownHashSize(count);
  ++d.version;
  for (size_t i = 0; i < count; ++i)
    if (d.keys[i] == key) {
      // Replacing a value raises the version too, but changes neither the order of entries nor the
      // hash size.
      d.values[i] = std::move(value);
      return;
    }
  // A dictionary that never held an entry starts with the smallest table; a full one doubles.
  if (d.hashSize == 0)
    d.hashSize = static_cast<int32_t>(NextHashPrime(0));
  else if (count >= static_cast<size_t>(d.hashSize))
    d.hashSize = static_cast<int32_t>(NextHashPrime(2 * static_cast<int64_t>(count)));
  // Key and value are added together, which keeps the two lists equally long as WriteDictionary
  // requires.
  d.keys.push_back(std::move(key));
  d.values.push_back(std::move(value));
}

// Gives nullopt on failure; `error` may be null and is left alone on success.
std::optional<std::vector<uint8_t>> Write(const Shape& shape, const Value& value, std::string* error) {
  std::string reason;
  auto out = Writer().Run(shape, value, reason);
  if (!out && error) *error = reason;
  return out;
}

std::optional<Value> Read(const Shape& shape, std::span<const uint8_t> bytes, std::string* error) {
  std::string reason;
  std::optional<Value> out;
  // The shape is checked before any byte is looked at, so a wrong shape is reported as such
  // whatever the data holds.
  if (!IsRoot(shape.kind)) {
    reason = "the root must be a class, a list or a dictionary";
  } else if (ValidShape(shape, 0, reason)) {
    Parser parser(bytes);
    if (parser.Run(reason)) {
      // Runs while the Parser is still in scope, since the nodes it reads belong to that object.
      Matcher matcher(parser);
      out = matcher.Root(shape);
      if (!out) reason = matcher.error;
    }
  }
  if (!out && error) *error = reason;
  return out;
}

}  // namespace engine::nrbf
