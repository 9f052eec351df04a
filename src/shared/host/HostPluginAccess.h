#pragma once

#include <exception>
#include <optional>
#include <string>

#include "engine/host/HostPlugin.h"

namespace Talvik::Shared {

// The convention of every host plug-in of the component: the host object is fetched once, on
// first use, through the class's static getInstance(), and kept for the run. A failed fetch is
// not retried: every later use fails with the same error, as a failed static set-up would.
class HostPluginAccess {
 public:
  explicit HostPluginAccess(std::string className) : _className(std::move(className)) {}

  const engine::HostObject& Instance();
  const std::string& ClassName() const { return _className; }
  // Forgets the fetched object (a new component run starts fresh).
  void Reset();

 private:
  std::string _className;
  std::optional<engine::HostObject> _instance;
  std::exception_ptr _failure;
};

}  // namespace Talvik::Shared
