#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/MacroForEach.h"
#include "engine/io/JsonText.h"

// Field tables: a record declares its JSON fields once, and the case-insensitive reader
// (JsonReader), the exact-name reader (JsonExactReader) and the writer (JsonWriter) all use
// that one table. The key of a field is its name in the table; the writer emits fields in
// table order, base fields first.
//
//   struct DevicePuttDataDTO {
//     float launchAngle = 0, launchDirection = 0, ballSpeed = 0;
//     TALVIK_JSON_FIELDS(DevicePuttDataDTO, launchAngle, launchDirection, ballSpeed)
//   };
//
//   struct FullPuttDataDTO : BaseFullShotDataDTO {
//     std::optional<DevicePuttDataDTO> puttDataDTO;
//     TALVIK_JSON_FIELDS_WITH_BASE(FullPuttDataDTO, BaseFullShotDataDTO, puttDataDTO)
//   };
//
// When a key differs from the member name, or a field needs a converter, write the table
// out; the macro is only shorthand for this:
//
//   struct Holemap {
//     engine::Vector3 mapOffset;
//     Biome biome = Biome::Grassland;
//     static constexpr auto JsonFields() {
//       return engine::JsonFields(
//           engine::JsonField<Vector3JsonConverter>("mapOffset", &Holemap::mapOffset),
//           engine::JsonField<engine::JsonEnumAsName>("Biome", &Holemap::biome));
//     }
//   };
//
// A derived record starts with engine::JsonFieldsWithBase<Base>(...). The table may name
// private members (it is a member function) but must itself be public: put the macro or
// the function in a public section. Every member type must be default-constructible.
//
// Supported member types: bool, every integer type (range-checked on reading), float,
// double, std::string, enumerations (read from a member name or a number, written as a
// number unless the field uses JsonEnumAsName), records with a table, and std::optional,
// std::unique_ptr, std::vector and std::map<std::string, T> of any of these. Absent
// optionals and pointers are written as null.
//
// A converter is a type with
//   static void Read(const engine::JsonNode& node, T& value, engine::JsonReadContext& context);
//   static void Write(engine::JsonWriter& out, const T& value);
// (either may be a template). It applies to the field's value when it accepts that type, or
// else to the elements of an optional, pointer, vector or map field, so a converter for
// Vector3 also serves a std::vector<Vector3> field.
//
// After a record has been read, its `void OnAfterDeserialize()` runs when it has one (stored
// forms that rebuild a run-time form, such as a list of entries turned into a map).

namespace engine {

template <class Owner, class Member, class Converter>
struct JsonFieldInfo {
  using OwnerType = Owner;
  using MemberType = Member;
  using ConverterType = Converter;

  std::string_view name;
  Member Owner::*member;
};

class JsonReadContext;
class JsonWriter;

template <class T>
concept JsonRecord = requires { T::JsonFields(); };

namespace detail {

template <class T>
struct JsonWrapped {
  static constexpr bool value = false;
};
template <class T>
struct JsonWrapped<std::optional<T>> {
  static constexpr bool value = true;
  using Inner = T;
};
template <class T>
struct JsonWrapped<std::unique_ptr<T>> {
  static constexpr bool value = true;
  using Inner = T;
};
template <class T, class A>
struct JsonWrapped<std::vector<T, A>> {
  static constexpr bool value = true;
  using Inner = T;
};
template <class T, class C, class A>
struct JsonWrapped<std::map<std::string, T, C, A>> {
  static constexpr bool value = true;
  using Inner = T;
};

// The converter serves the value itself or, through containers, its elements.
template <class Converter, class T>
constexpr bool JsonConverterApplies() {
  if constexpr (requires(JsonWriter& out, const T& value) { Converter::Write(out, value); }) {
    return true;
  } else if constexpr (JsonWrapped<T>::value) {
    return JsonConverterApplies<Converter, typename JsonWrapped<T>::Inner>();
  } else {
    return false;
  }
}

}  // namespace detail

// One field: its key and the member it reads and writes, optionally through a converter.
template <class Converter = void, class Owner, class Member>
constexpr auto JsonField(std::string_view name, Member Owner::*member) {
  static_assert(std::is_void_v<Converter> || detail::JsonConverterApplies<Converter, Member>(),
                "the converter accepts neither this member's type nor its elements");
  return JsonFieldInfo<Owner, Member, Converter>{name, member};
}

template <class... Fields>
constexpr auto JsonFields(Fields... fields) {
  return std::tuple<Fields...>{fields...};
}

// The fields of Base (which has its own table) followed by the derived record's own.
template <class Base, class... Fields>
constexpr auto JsonFieldsWithBase(Fields... fields) {
  static_assert(JsonRecord<Base>, "the base record needs its own field table");
  return std::tuple_cat(Base::JsonFields(), std::tuple<Fields...>{fields...});
}

// Writes an enumeration field as its member name (the number when the value names no
// member); reading accepts a name or a number either way.
// (Defined with the reader and the writer.)
struct JsonEnumAsName {
  template <class E>
    requires std::is_enum_v<E>
  static void Read(const JsonNode& node, E& value, JsonReadContext& context);
  template <class E>
    requires std::is_enum_v<E>
  static void Write(JsonWriter& out, E value);
};

}  // namespace engine

#define TALVIK_JSON_FIELD_(Type, member) ::engine::JsonField(#member, &Type::member)

#define TALVIK_JSON_FIELDS(Type, ...)                                          \
  static constexpr auto JsonFields() {                                         \
    return ::engine::JsonFields(TALVIK_PP_FOR_EACH(TALVIK_JSON_FIELD_, Type, __VA_ARGS__)); \
  }

#define TALVIK_JSON_FIELDS_WITH_BASE(Type, Base, ...)                          \
  static constexpr auto JsonFields() {                                         \
    return ::engine::JsonFieldsWithBase<Base>(TALVIK_PP_FOR_EACH(TALVIK_JSON_FIELD_, Type, __VA_ARGS__)); \
  }
