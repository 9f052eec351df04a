#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Talvik::Shared {

// A password or key held only as long as it is needed: its bytes are zeroed when it is
// destroyed, wiped, moved from or handed over, so no copy lingers in freed memory. It cannot
// be copied, and it has no text form for logs. Absent is a state of its own (the host
// answered null), distinct from empty text.
class SecretString {
 public:
  SecretString() = default;
  explicit SecretString(std::string text);
  // Takes the text and wipes the source.
  explicit SecretString(std::optional<std::string>&& text);
  SecretString(SecretString&& other) noexcept;
  SecretString& operator=(SecretString&& other) noexcept;
  SecretString(const SecretString&) = delete;
  SecretString& operator=(const SecretString&) = delete;
  ~SecretString();

  bool HasValue() const { return _present; }
  explicit operator bool() const { return _present; }
  // The text; empty when absent. Valid until this object changes.
  std::string_view View() const { return _text; }

  // Hands the text over (none when absent) and leaves this one absent and wiped; the
  // receiver becomes responsible for wiping it.
  std::optional<std::string> Take();

  // Zeroes the text and makes this absent.
  void Wipe();

 private:
  std::string _text;
  bool _present = false;
};

}  // namespace Talvik::Shared
