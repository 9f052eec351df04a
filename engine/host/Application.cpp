/*
 * Forwards URL requests to one replaceable, process-wide callback supplied by the host, and logs
 * those it cannot pass on.
 */
#include "engine/host/Application.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}
}  // namespace

void Application::OpenURL(const std::string& url) {
  if (url.empty()) {
    Log::Warning("OpenURL: no URL given");
    return;
  }
  if (!Opener()) {
    Log::Warning("OpenURL: the host opens no URLs; the request is dropped");
    return;
  }
  Opener()(url);
}

// Replaces the previous opener; an empty one makes later requests drop again.
void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

}  // namespace engine
