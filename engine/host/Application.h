#pragma once

#include <functional>
#include <string>

namespace engine {

// What the application around the component does for it: opening a URL (a mail link, a web
// page) is the host's job. The host installs an opener; feature code calls
// Application::OpenURL(url) and never starts a program itself.
class Application {
 public:
  using UrlOpener = std::function<void(const std::string& url)>;

  // Hands the URL to the host's opener; without one, logs a warning and drops it. An empty URL
  // is dropped with a warning.
  static void OpenURL(const std::string& url);
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
