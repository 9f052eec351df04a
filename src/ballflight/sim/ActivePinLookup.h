#pragma once

#include <functional>
#include <optional>

#include "engine/math/Vector3.h"

namespace Talvik::Features::ShotSim {

// Where shot metrics ask for the loaded hole's active pin. The hole map installs the lookup
// when it is published; with none installed, or a hole without pins, there is no pin.
class ActivePinLookup {
 public:
  using Source = std::function<std::optional<engine::Vector3>()>;

  static void Install(Source source) { SourceRef() = std::move(source); }
  static void Clear() { SourceRef() = nullptr; }
  static std::optional<engine::Vector3> ActivePinPosition() {
    const Source& source = SourceRef();
    return source ? source() : std::nullopt;
  }

 private:
  static Source& SourceRef() {
    static Source source;
    return source;
  }
};

}  // namespace Talvik::Features::ShotSim
