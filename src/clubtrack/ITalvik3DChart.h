#pragma once

#include <string>

namespace Talvik::GameModes::ClubTrack {

// What the chart switcher and the host messages need of a chart's own component.
class ITalvik3DChart {
 public:
  virtual ~ITalvik3DChart() = default;
  virtual bool IsFocused() const = 0;
  virtual void SetIsFocused(bool focused) = 0;
  virtual void Initialize(const std::string& json) = 0;
};

class ITalvikNestedChart {
 public:
  virtual ~ITalvikNestedChart() = default;
  virtual bool IsDefaultState() const = 0;
  virtual void SetIsDefaultState(bool value) = 0;
};

}  // namespace Talvik::GameModes::ClubTrack
