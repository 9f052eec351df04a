#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace golfhost {

// The host's URL opener (talvik_set_url_opener): prints each URL the component asks to open as
// "golfhost: open-url URL" and, only when asked to (--open-urls), hands it to the desktop's
// opener (xdg-open), as an argument, never through a shell.
class UrlOpener {
 public:
  // prefix: text before each line (the frame stamp); may be empty.
  UrlOpener(bool open, std::FILE* out, std::function<std::string()> prefix = {})
      : _open(open), _out(out), _prefix(std::move(prefix)) {}

  void Open(const char* url);

  // The URL as printed: control characters and blanks percent-encoded, so one URL is one word
  // on one line.
  static std::string Printable(std::string_view url);
  // Only URLs with a scheme ("mailto:", "https:") are opened: nothing the opener could read as
  // an option or a file of its own.
  static bool HasScheme(std::string_view url);

  // The talvik_open_url_fn; user is the UrlOpener.
  static void Callback(void* user, const char* url);

 private:
  bool _open;
  std::FILE* _out;
  std::function<std::string()> _prefix;
};

}  // namespace golfhost
