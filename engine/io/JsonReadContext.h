#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/io/JsonException.h"
#include "engine/io/JsonField.h"
#include "engine/io/JsonText.h"

namespace engine {

enum class JsonKeyMatch {
  IgnoreCase,  // the exact key first, else a key equal to the field name ignoring ASCII case
  Exact,       // only the exact key
};

// The state of one read: which key rules apply and where in the text the reader is, so
// errors name the path of the value ("ballDataDTO.ballSpeed", "Items[3].shotId").
// Converters receive it to read nested values by the same rules.
class JsonReadContext {
 public:
  explicit JsonReadContext(JsonKeyMatch match) : _match(match) {}

  JsonKeyMatch KeyMatch() const { return _match; }
  bool IsExact() const { return _match == JsonKeyMatch::Exact; }

  // The member `key` of `object` by this reader's rules, or null. Ignoring case, when no key
  // matches exactly and several match ignoring case, the last in the document wins (as a
  // later duplicate key would).
  const JsonNode* FindMember(const JsonNode& object, std::string_view key) const;
  static const JsonNode* FindExactMember(const JsonNode& object, std::string_view key);

  // Reads any supported value (see JsonField.h) into `value`, through `Converter` if given.
  template <class T, class Converter = void>
  void Read(const JsonNode& node, T& value);

  // Reads the member of exactly this name; a missing member is an error.
  template <class T>
  void ReadRequiredMember(const JsonNode& object, std::string_view key, T& value);

  // Raises JsonException with `message` and the current path.
  [[noreturn]] void Fail(std::string_view message) const;
  // "Unexpected <kind> when reading <what>." at the current path.
  [[noreturn]] void FailUnexpected(const JsonNode& node, std::string_view what) const;
  std::string Path() const;

  // Keeps the path in step with the recursion.
  class Scope {
   public:
    Scope(JsonReadContext& context, std::string_view key);
    Scope(JsonReadContext& context, std::size_t index);
    ~Scope() { _context._path.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonReadContext& _context;
  };

  // Primitive reads (the checks and conversions live in JsonReadContext.cpp).
  bool ReadBool(const JsonNode& node);
  std::int64_t ReadSigned(const JsonNode& node, std::int64_t min, std::int64_t max);
  std::uint64_t ReadUnsigned(const JsonNode& node, std::uint64_t max);
  float ReadFloat(const JsonNode& node);
  double ReadDouble(const JsonNode& node);
  void ReadString(const JsonNode& node, std::string& value);

 private:
  // Deep nesting only comes from self-referencing records; refuse it before the stack does.
  static constexpr std::size_t MaxDepth = 512;

  JsonKeyMatch _match;
  std::vector<std::variant<std::string_view, std::size_t>> _path;
};

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept HasAfterDeserialize = requires(T& t) { t.OnAfterDeserialize(); };

template <class T, class Converter>
concept JsonReadConverter = requires(const JsonNode& node, T& value, JsonReadContext& context) {
  Converter::Read(node, value, context);
};

template <class E>
void ReadEnum(const JsonNode& node, E& value, JsonReadContext& context) {
  using U = std::underlying_type_t<E>;
  if (node.is_string()) {
    const auto& text = node.get_ref<const std::string&>();
    const bool parsed = context.IsExact() ? TryParseEnum(text, value) : TryParseEnumIgnoreCase(text, value);
    if (!parsed) context.Fail("Requested value '" + text + "' was not found.");
  } else if (node.is_number_integer()) {
    if constexpr (std::is_signed_v<U>) {
      value = static_cast<E>(static_cast<U>(
          context.ReadSigned(node, std::numeric_limits<U>::min(), std::numeric_limits<U>::max())));
    } else {
      value = static_cast<E>(static_cast<U>(context.ReadUnsigned(node, std::numeric_limits<U>::max())));
    }
  } else {
    context.FailUnexpected(node, "an enumeration");
  }
}

template <class T>
void ReadRecord(const JsonNode& node, T& record, JsonReadContext& context) {
  if (!node.is_object()) context.FailUnexpected(node, "an object");
  std::apply(
      [&](const auto&... field) {
        auto readField = [&](const auto& f) {
          using Field = std::decay_t<decltype(f)>;
          const JsonNode* member = context.FindMember(node, f.name);
          if (member == nullptr) return;  // missing keys keep the defaults
          JsonReadContext::Scope scope(context, f.name);
          context.Read<typename Field::MemberType, typename Field::ConverterType>(*member, record.*(f.member));
        };
        (readField(field), ...);
      },
      T::JsonFields());
  if constexpr (HasAfterDeserialize<T>) record.OnAfterDeserialize();
}

}  // namespace detail

template <class T, class Converter>
void JsonReadContext::Read(const JsonNode& node, T& value) {
  // Null resets optionals and pointers. Otherwise the exact reader keeps the value it had;
  // the case-insensitive one clears text, lists, maps and by-value records and rejects
  // null for numbers, booleans and enumerations.
  constexpr bool nullable = detail::IsOptional<T>::value || detail::IsUniquePtr<T>::value;
  if constexpr (!nullable && !detail::JsonReadConverter<T, Converter>) {
    if (node.is_null() && IsExact()) return;
  }
  if constexpr (detail::JsonReadConverter<T, Converter>) {
    Converter::Read(node, value, *this);
  } else if constexpr (std::is_same_v<T, bool>) {
    value = ReadBool(node);
  } else if constexpr (std::is_enum_v<T>) {
    detail::ReadEnum(node, value, *this);
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      value = static_cast<T>(ReadSigned(node, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
      value = static_cast<T>(ReadUnsigned(node, std::numeric_limits<T>::max()));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    value = ReadFloat(node);
  } else if constexpr (std::is_same_v<T, double>) {
    value = ReadDouble(node);
  } else if constexpr (std::is_same_v<T, std::string>) {
    ReadString(node, value);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (node.is_null()) {
      value.reset();
      return;
    }
    if (!value) value.emplace();
    Read<typename T::value_type, Converter>(node, *value);
  } else if constexpr (detail::IsUniquePtr<T>::value) {
    if (node.is_null()) {
      value.reset();
      return;
    }
    if (!value) value = std::make_unique<typename T::element_type>();
    Read<typename T::element_type, Converter>(node, *value);
  } else if constexpr (detail::IsVector<T>::value) {
    if (node.is_null()) {
      value.clear();
      return;
    }
    if (!node.is_array()) FailUnexpected(node, "an array");
    T items;
    items.reserve(node.size());
    for (std::size_t i = 0; i < node.size(); ++i) {
      Scope scope(*this, i);
      typename T::value_type item{};  // not items.back(): std::vector<bool> has no bool&
      Read<typename T::value_type, Converter>(node[i], item);
      items.push_back(std::move(item));
    }
    value = std::move(items);
  } else if constexpr (detail::IsStringMap<T>::value) {
    if (node.is_null()) {
      value.clear();
      return;
    }
    if (!node.is_object()) FailUnexpected(node, "an object");
    T entries;
    for (const auto& [key, item] : node.template get_ref<const JsonNode::object_t&>()) {
      Scope scope(*this, std::string_view(key));
      Read<typename T::mapped_type, Converter>(item, entries[key]);
    }
    value = std::move(entries);
  } else if constexpr (JsonRecord<T>) {
    if (node.is_null()) {
      value = T{};
      return;
    }
    detail::ReadRecord(node, value, *this);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reading for this type: give it a field table or a converter");
  }
}

template <class T>
void JsonReadContext::ReadRequiredMember(const JsonNode& object, std::string_view key, T& value) {
  if (!object.is_object()) FailUnexpected(object, "an object");
  const JsonNode* member = FindExactMember(object, key);
  if (member == nullptr) Fail("Required property '" + std::string(key) + "' not found in JSON.");
  Scope scope(*this, key);
  Read(*member, value);
}

template <class E>
  requires std::is_enum_v<E>
void JsonEnumAsName::Read(const JsonNode& node, E& value, JsonReadContext& context) {
  context.Read(node, value);
}

}  // namespace engine
