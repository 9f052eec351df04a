/*
 * Moves a secret from owner to owner and zeroes what each move leaves behind, so one object at a
 * time holds the text.
 */
#include "src/shared/util/SecretString.h"

#include <utility>

#include "engine/io/SecureWipe.h"

namespace Talvik::Shared {

SecretString::SecretString(std::string text) : _text(std::move(text)), _present(true) { engine::SecureWipe(text); }

SecretString::SecretString(std::optional<std::string>&& text) {
  if (text) {
    _text = std::move(*text);
    _present = true;
  }
  // A moved-from short string keeps its bytes in its inline buffer.
  engine::SecureWipe(text);
}

// The presence flag is read before Wipe clears it in the source.
SecretString::SecretString(SecretString&& other) noexcept : _text(std::move(other._text)), _present(other._present) {
  other.Wipe();
}

SecretString& SecretString::operator=(SecretString&& other) noexcept {
  if (this != &other) {
    // The old text is zeroed first, because the move may release its buffer as it is; the self
    // check keeps this from erasing the value.
    Wipe();
    _text = std::move(other._text);
    _present = other._present;
    other.Wipe();
  }
  return *this;
}

SecretString::~SecretString() { Wipe(); }

std::optional<std::string> SecretString::Take() {
  std::optional<std::string> out;
  if (_present) out.emplace(std::move(_text));
  Wipe();
  return out;
}

void SecretString::Wipe() {
  engine::SecureWipe(_text);
  _present = false;
}

}  // namespace Talvik::Shared
