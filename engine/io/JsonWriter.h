#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/io/JsonField.h"

namespace engine {

struct JsonWriteOptions {
  int indent = 0;                   // spaces per level, one member per line; 0 writes compact text
  bool pointOnWholeFloats = false;  // whole floats and doubles as "2.0" instead of "2"
};

// Writes records by their field tables (JsonField.h): every field in table order, base
// fields first; null for absent optionals and pointers; integers in full; floats and doubles
// in the shortest text that reads back to the same value in their own precision. A
// non-finite float or double has no JSON number and is written as null, so the text stays
// valid JSON.
//
//   std::string text = engine::JsonWriter::Write(record);                   // compact
//   std::string file = engine::JsonWriter::Write(line, {.indent = 2, .pointOnWholeFloats = true});
//
// Converters write through the same object with the streaming calls below.
class JsonWriter {
 public:
  explicit JsonWriter(JsonWriteOptions options = {}) : _options(options) {}

  template <class T>
  static std::string Write(const T& value, JsonWriteOptions options = {}) {
    JsonWriter writer(options);
    writer.Value(value);
    return writer.Take();
  }

  // Any supported value (see JsonField.h), through `Converter` if given.
  template <class T, class Converter = void>
  void Value(const T& value);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);
  void Null();
  void Bool(bool value);
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  void Float(float value);
  void Double(double value);
  void String(std::string_view value);

  const std::string& Text() const { return _text; }
  std::string Take() { return std::move(_text); }

 private:
  struct Level {
    bool isObject;
    bool empty;
  };

  void BeforeValue();
  void NewLine(std::size_t depth);
  void Close(char bracket);
  void AppendQuoted(std::string_view value);

  JsonWriteOptions _options;
  std::string _text;
  std::vector<Level> _levels;
  bool _afterKey = false;
};

namespace detail {

template <class T, class Converter>
concept JsonWriteConverter = requires(JsonWriter& out, const T& value) { Converter::Write(out, value); };

template <class T>
struct IsWriterOptional : std::false_type {};
template <class T>
struct IsWriterOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsWriterPointer : std::false_type {};
template <class T>
struct IsWriterPointer<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsWriterVector : std::false_type {};
template <class T, class A>
struct IsWriterVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsWriterMap : std::false_type {};
template <class T, class C, class A>
struct IsWriterMap<std::map<std::string, T, C, A>> : std::true_type {};

}  // namespace detail

template <class T, class Converter>
void JsonWriter::Value(const T& value) {
  if constexpr (detail::JsonWriteConverter<T, Converter>) {
    Converter::Write(*this, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      Int(static_cast<std::int64_t>(static_cast<U>(value)));
    } else {
      UInt(static_cast<std::uint64_t>(static_cast<U>(value)));
    }
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      Int(static_cast<std::int64_t>(value));
    } else {
      UInt(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    Float(value);
  } else if constexpr (std::is_same_v<T, double>) {
    Double(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(value);
  } else if constexpr (detail::IsWriterOptional<T>::value || detail::IsWriterPointer<T>::value) {
    using Inner = std::remove_cvref_t<decltype(*value)>;
    if (value) {
      Value<Inner, Converter>(*value);
    } else {
      Null();
    }
  } else if constexpr (detail::IsWriterVector<T>::value) {
    BeginArray();
    for (const auto& item : value) Value<typename T::value_type, Converter>(item);
    EndArray();
  } else if constexpr (detail::IsWriterMap<T>::value) {
    BeginObject();
    for (const auto& [key, item] : value) {
      Key(key);
      Value<typename T::mapped_type, Converter>(item);
    }
    EndObject();
  } else if constexpr (JsonRecord<T>) {
    BeginObject();
    std::apply(
        [&](const auto&... field) {
          auto writeField = [&](const auto& f) {
            using Field = std::decay_t<decltype(f)>;
            Key(f.name);
            Value<typename Field::MemberType, typename Field::ConverterType>(value.*(f.member));
          };
          (writeField(field), ...);
        },
        T::JsonFields());
    EndObject();
  } else {
    static_assert(sizeof(T) == 0, "no JSON writing for this type: give it a field table or a converter");
  }
}

template <class E>
  requires std::is_enum_v<E>
void JsonEnumAsName::Write(JsonWriter& out, E value) {
  for (const auto& member : EnumMembers<E>()) {
    if (member.value == value) {
      out.String(member.name);
      return;
    }
  }
  out.Value(value);  // not a member: its number
}

}  // namespace engine
