#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/MacroForEach.h"

// Member names of an enumeration, declared once beside it:
//
//   namespace Talvik::Shared {
//   enum class LoggingLevel { Off, Debug, Status, Verbose };
//   TALVIK_ENUM_NAMES(LoggingLevel, Off, Debug, Status, Verbose)
//   }
//
// For an enumeration declared inside a class, use TALVIK_NESTED_ENUM_NAMES in the class body.
// Members with explicit values are listed by name only; their values come from the enum.
// The names are found through argument-dependent lookup, so the macro goes in the enum's
// own namespace (or class).
//
//   engine::EnumName(LoggingLevel::Debug)            -> "Debug"
//   engine::EnumName(static_cast<LoggingLevel>(7))   -> "7"
//   engine::TryParseEnum<LoggingLevel>(" Status", v) -> true, v = Status
//   engine::TryParseEnum<LoggingLevel>("9", v)       -> true, v = 9 (any number of the range)

namespace engine {

template <class E>
struct EnumMember {
  E value;
  std::string_view name;
};

template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) { TalvikEnumMembers(e); };

// Every declared member in declaration order; empty when the enum declares no names.
template <class E>
constexpr auto EnumMembers() {
  static_assert(std::is_enum_v<E>);
  if constexpr (HasEnumNames<E>) {
    return TalvikEnumMembers(E{});
  } else {
    return std::array<EnumMember<E>, 0>{};
  }
}

namespace detail {

constexpr bool IsEnumSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr std::string_view TrimEnumText(std::string_view text) {
  while (!text.empty() && IsEnumSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsEnumSpace(text.back())) text.remove_suffix(1);
  return text;
}

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// A decimal number of the enum's underlying type, with an optional sign; out-of-range fails.
template <class E>
bool ParseEnumNumber(std::string_view text, E& out) {
  using U = std::underlying_type_t<E>;
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  if constexpr (std::is_signed_v<U>) {
    // Parse with the sign in place so the most negative value stays in range.
    long long value = 0;
    const char* begin = negative ? text.data() - 1 : text.data();
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc{} || stop != end) return false;
    if (value < std::numeric_limits<U>::min() || value > std::numeric_limits<U>::max()) return false;
    out = static_cast<E>(static_cast<U>(value));
  } else {
    unsigned long long value = 0;
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || stop != end) return false;
    if ((negative && value != 0) || value > std::numeric_limits<U>::max()) return false;
    out = static_cast<E>(static_cast<U>(value));
  }
  return true;
}

}  // namespace detail

// The member's name, or the number as decimal text when the value names no member.
template <class E>
std::string EnumName(E value) {
  static_assert(std::is_enum_v<E>);
  for (const auto& member : EnumMembers<E>())
    if (member.value == value) return std::string(member.name);
  using U = std::underlying_type_t<E>;
  if constexpr (std::is_signed_v<U>) {
    return std::to_string(static_cast<long long>(static_cast<U>(value)));
  } else {
    return std::to_string(static_cast<unsigned long long>(static_cast<U>(value)));
  }
}

// A member name spelled exactly (case counts), or a decimal integer of the underlying type,
// also one that names no member. White space around the text is ignored. On failure `out`
// is left unchanged.
template <class E>
bool TryParseEnum(std::string_view text, E& out) {
  static_assert(std::is_enum_v<E>);
  text = detail::TrimEnumText(text);
  if (text.empty()) return false;
  const char first = text.front();
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') return detail::ParseEnumNumber(text, out);
  for (const auto& member : EnumMembers<E>()) {
    if (member.name == text) {
      out = member.value;
      return true;
    }
  }
  return false;
}

// As TryParseEnum, but a name that matches no member exactly may match one ignoring ASCII case
// (the first such member wins).
template <class E>
bool TryParseEnumIgnoreCase(std::string_view text, E& out) {
  if (TryParseEnum(text, out)) return true;
  text = detail::TrimEnumText(text);
  for (const auto& member : EnumMembers<E>()) {
    if (detail::EqualsIgnoreAsciiCase(member.name, text)) {
      out = member.value;
      return true;
    }
  }
  return false;
}

}  // namespace engine

#define TALVIK_ENUM_MEMBER_(Enum, name) ::engine::EnumMember<Enum>{Enum::name, #name}

#define TALVIK_ENUM_NAMES(Enum, ...)                                                   \
  [[maybe_unused]] constexpr auto TalvikEnumMembers(Enum) {                            \
    return std::array{TALVIK_PP_FOR_EACH(TALVIK_ENUM_MEMBER_, Enum, __VA_ARGS__)};    \
  }

#define TALVIK_NESTED_ENUM_NAMES(Enum, ...)                                            \
  friend constexpr auto TalvikEnumMembers(Enum) {                                      \
    return std::array{TALVIK_PP_FOR_EACH(TALVIK_ENUM_MEMBER_, Enum, __VA_ARGS__)};    \
  }
