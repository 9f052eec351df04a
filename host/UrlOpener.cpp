/*
 * Reports each URL on one output line and, when opening is enabled, starts xdg-open with it. Open
 * prints first, so a URL that is then refused or fails to start is still on record. Callback is
 * the C entry point that leads back to the object.
 */
#include "host/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace golfhost {

std::string UrlOpener::Printable(std::string_view url) {
  static const char* hex = "0123456789ABCDEF";
  std::string text;
  for (unsigned char c : url) {
    // A line feed becomes %0A. Bytes from 0x80 up pass unchanged, so UTF-8 stays readable; the
    // unsigned type keeps them from comparing as negative.
    if (c <= ' ' || c == 0x7f) {
      text += '%';
      text += hex[c >> 4];
      text += hex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

bool UrlOpener::HasScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  // The leading letter rules out "-x:y" and "/tmp/a:b".
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

void UrlOpener::Open(const char* url) {
  const std::string_view text = url ? std::string_view(url) : std::string_view();
  const std::string prefix = _prefix ? _prefix() : std::string();
  std::fprintf(_out, "%sgolfhost: open-url %s\n", prefix.c_str(), Printable(text).c_str());
  std::fflush(_out);
  if (!_open) return;
  if (!HasScheme(text)) {
    std::fprintf(_out, "%sgolfhost: not opened: a URL needs a scheme such as mailto: or https:\n", prefix.c_str());
    std::fflush(_out);
    return;
  }
  // argv needs writable, NUL-terminated storage, and it carries the original URL, not the
  // printable form.
  std::string argument(text);
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so errno is not consulted here.
  const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  if (error != 0) {
    std::fprintf(_out, "%sgolfhost: cannot start xdg-open: %s\n", prefix.c_str(), std::strerror(error));
    std::fflush(_out);
    return;
  }
  // xdg-open hands the URL to the desktop and returns; reap it so no zombie is left.
  int status = 0;
  // A signal can interrupt the wait before the child ends, so EINTR retries. Open blocks until
  // xdg-open exits.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

void UrlOpener::Callback(void* user, const char* url) {
  if (user) static_cast<UrlOpener*>(user)->Open(url);
}

}  // namespace golfhost
