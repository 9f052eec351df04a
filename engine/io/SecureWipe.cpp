#include "engine/io/SecureWipe.h"

#include <cstring>

namespace engine {

void SecureWipe(std::string& text) {
  // Growing to the capacity never reallocates and makes the spare bytes ours to clear.
  text.resize(text.capacity());
  explicit_bzero(text.data(), text.size());
  text.clear();
  text.shrink_to_fit();
}

void SecureWipe(std::optional<std::string>& text) {
  if (text) SecureWipe(*text);
  text.reset();
}

}  // namespace engine
