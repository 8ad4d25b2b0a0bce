#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

// Records mapped to JSON by field name. A record lists its fields once:
//
//   struct LobbyEntry {
//     std::string name;
//     int stake = 0;
//     std::vector<int> seats;
//     QUOR_FIELDS(name, stake, seats)
//   };
//
// Fields may be bool, integers, floats, enums, std::string, other records, std::vector and
// std::map<std::string, T> of those. ToJson writes the members in the order listed. FromJson
// starts from a default-made record; a member that is missing keeps that default (zero or empty
// unless the record says otherwise), and so does one with a JSON type its field cannot hold (or
// an integer out of the field's range), which is logged with its place in the text; unknown
// members are ignored. Text that is not JSON, or not an object, is reported as a failure.

#define QUOR_FIELDS_PARENS ()
#define QUOR_FIELDS_EXPAND(...) QUOR_FIELDS_EXPAND3(QUOR_FIELDS_EXPAND3(QUOR_FIELDS_EXPAND3(QUOR_FIELDS_EXPAND3(__VA_ARGS__))))
#define QUOR_FIELDS_EXPAND3(...) QUOR_FIELDS_EXPAND2(QUOR_FIELDS_EXPAND2(QUOR_FIELDS_EXPAND2(QUOR_FIELDS_EXPAND2(__VA_ARGS__))))
#define QUOR_FIELDS_EXPAND2(...) QUOR_FIELDS_EXPAND1(QUOR_FIELDS_EXPAND1(QUOR_FIELDS_EXPAND1(QUOR_FIELDS_EXPAND1(__VA_ARGS__))))
#define QUOR_FIELDS_EXPAND1(...) __VA_ARGS__
#define QUOR_FIELDS_EACH(first, ...) \
  visitor(#first, first);            \
  __VA_OPT__(QUOR_FIELDS_AGAIN QUOR_FIELDS_PARENS(__VA_ARGS__))
#define QUOR_FIELDS_AGAIN() QUOR_FIELDS_EACH

#define QUOR_FIELDS(...)                                           \
  template <typename Visitor>                                      \
  void VisitFields(Visitor&& visitor) {                            \
    QUOR_FIELDS_EXPAND(QUOR_FIELDS_EACH(__VA_ARGS__))              \
  }                                                                \
  template <typename Visitor>                                      \
  void VisitFields(Visitor&& visitor) const {                      \
    QUOR_FIELDS_EXPAND(QUOR_FIELDS_EACH(__VA_ARGS__))              \
  }

namespace engine {

using Json = nlohmann::ordered_json;

namespace json_detail {

template <typename T>
concept Record = requires(T& t) { t.VisitFields([](const char*, auto&) {}); };

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename C, typename A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

// Where a member sits, for the log line of one refused: "table.json: pawn.mass".
struct Where {
  std::string_view source;
  const Where* parent = nullptr;
  const char* name = nullptr;  // a member; else an element at `index`
  size_t index = 0;

  std::string Path() const {
    std::string up = parent ? parent->Path() : std::string();
    if (!parent) return name ? name : "";
    if (name) return up.empty() ? std::string(name) : up + "." + name;
    return up + "[" + std::to_string(index) + "]";
  }
  std::string_view Source() const { return parent ? parent->Source() : source; }
};

inline void Refused(const Where& where, const Json& j, const char* wanted) {
  const std::string_view source = where.Source();
  std::string value = j.is_structured() ? std::string("an ") + j.type_name()
                                         : j.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (value.size() > 40) value = value.substr(0, 37) + "...";
  Log::Warning(std::string(source.empty() ? "JSON record" : source) + ": \"" + where.Path() + "\" = " + value +
               " is not " + wanted + "; its default is kept");
}

template <typename T>
Json Write(const T& v) {
  if constexpr (Record<T>) {
    Json out = Json::object();
    v.VisitFields([&](const char* name, const auto& field) { out[name] = Write(field); });
    return out;
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (IsVector<T>::value) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(Write(e));
    return out;
  } else if constexpr (IsStringMap<T>::value) {
    Json out = Json::object();
    for (const auto& [k, e] : v) out[k] = Write(e);
    return out;
  } else {
    return Json(v);
  }
}

// Reads `j` into `v` when its JSON type fits; otherwise leaves `v` as it is and logs it.
template <typename T>
void Read(const Json& j, T& v, const Where& where) {
  if constexpr (Record<T>) {
    if (!j.is_object()) return Refused(where, j, "an object");
    v.VisitFields([&](const char* name, auto& field) {
      auto it = j.find(name);
      if (it != j.end()) Read(*it, field, Where{{}, &where, name});
    });
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return Refused(where, j, "true or false");
    v = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw = static_cast<std::underlying_type_t<T>>(v);
    Read(j, raw, where);
    v = static_cast<T>(raw);
  } else if constexpr (std::is_integral_v<T>) {
    if (j.is_number_unsigned()) {
      uint64_t u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return void(v = static_cast<T>(u));
    } else if (j.is_number_integer()) {
      int64_t i = j.get<int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (i >= std::numeric_limits<T>::min() && i <= std::numeric_limits<T>::max()) return void(v = static_cast<T>(i));
      } else {
        if (i >= 0 && static_cast<uint64_t>(i) <= std::numeric_limits<T>::max()) return void(v = static_cast<T>(i));
      }
    }
    Refused(where, j, "a whole number in range");
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return Refused(where, j, "a number");
    const double d = j.get<double>();
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) return Refused(where, j, "a number in range");
    v = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return Refused(where, j, "text");
    v = j.get<std::string>();
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return Refused(where, j, "a list");
    size_t index = 0;
    for (const auto& e : j) {
      typename T::value_type item{};
      Read(e, item, Where{{}, &where, nullptr, index++});
      v.push_back(std::move(item));
    }
  } else if constexpr (IsStringMap<T>::value) {
    if (!j.is_object()) return Refused(where, j, "an object");
    for (const auto& [k, e] : j.items()) {
      typename T::mapped_type item{};
      Read(e, item, Where{{}, &where, k.c_str()});
      v[k] = std::move(item);
    }
  } else {
    static_assert(sizeof(T) == 0, "this field type has no JSON mapping");
  }
}

}  // namespace json_detail

template <typename T>
Json ToJsonValue(const T& record) {
  return json_detail::Write(record);
}

// Compact JSON; text that is not valid UTF-8 is written with replacement characters.
template <typename T>
std::string ToJson(const T& record, bool pretty = false) {
  return ToJsonValue(record).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

// `source` names the text in the log lines of refused members (a file name).
template <typename T>
bool FromJsonValue(const Json& j, T& record, std::string_view source = {}) {
  if (!j.is_object()) return false;
  record = T{};
  json_detail::Read(j, record, json_detail::Where{source});
  return true;
}

// False (and the record untouched) when the text is not a JSON object.
template <typename T>
bool FromJson(std::string_view text, T& record, std::string_view source = {}) {
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return false;
  return FromJsonValue(j, record, source);
}

template <typename T>
std::optional<T> FromJson(std::string_view text, std::string_view source = {}) {
  T record{};
  if (!FromJson(text, record, source)) return std::nullopt;
  return record;
}

}  // namespace engine
