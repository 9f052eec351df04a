#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "src/shared/settings/HoleInfo.h"

namespace Talvik::Shared {

// A course as a course list describes it.
class CourseInfo {
 public:
  CourseInfo(std::int32_t id, std::string name, std::vector<HoleInfo> holes, std::int32_t buildId,
             std::string greenContoursUrl, std::string location)
      : _id(id),
        _name(std::move(name)),
        _holes(std::move(holes)),
        _buildId(buildId),
        _greenContoursUrl(std::move(greenContoursUrl)),
        _location(std::move(location)) {}

  std::int32_t Id() const { return _id; }
  const std::string& Name() const { return _name; }
  const std::vector<HoleInfo>& Holes() const { return _holes; }
  std::int32_t BuildId() const { return _buildId; }
  const std::string& GreenContoursUrl() const { return _greenContoursUrl; }
  const std::string& Location() const { return _location; }

  // The sum of the holes' pars (wrapping as 32-bit integers do).
  std::int32_t TotalPar() const;
  // Holes present and valid, id above 0, name not empty; the first failure logs a warning.
  bool IsValid() const;

 private:
  std::int32_t _id;
  std::string _name;
  std::vector<HoleInfo> _holes;
  std::int32_t _buildId;
  std::string _greenContoursUrl;
  std::string _location;
};

}  // namespace Talvik::Shared
