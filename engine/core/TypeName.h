#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <class T>
concept HasTypeName = requires { { T::TypeName } -> std::convertible_to<std::string_view>; };

// The qualified name a type was given in its original form ("Talvik.Shared.DisplayManager"),
// or the C++ name when it declares none.
template <class T>
std::string TypeNameOf() {
  if constexpr (HasTypeName<T>) {
    return std::string(T::TypeName);
  } else {
    return Demangle(typeid(T).name());
  }
}

}  // namespace engine

// Gives a component or interface its qualified name, for log lines that print it.
#define TALVIK_TYPE(QualifiedName)                              \
 public:                                                        \
  static constexpr std::string_view TypeName = QualifiedName;   \
  std::string_view QualifiedTypeName() const override { return TypeName; } \
                                                                \
 private:

// For interfaces, which have no QualifiedTypeName to override.
#define TALVIK_INTERFACE_TYPE(QualifiedName)                    \
 public:                                                        \
  static constexpr std::string_view TypeName = QualifiedName;   \
                                                                \
 private:
