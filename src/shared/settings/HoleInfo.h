#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Talvik::Shared {

// One hole of a course list. Not the hole record of a hole archive
// (Talvik::Features::HoleMap::HoleInfo).
class HoleInfo {
 public:
  HoleInfo(std::int32_t holeNumber, std::int32_t par, std::string url)
      : _holeNumber(holeNumber), _par(par), _url(std::move(url)) {}

  std::int32_t HoleNumber() const { return _holeNumber; }
  std::int32_t Par() const { return _par; }
  // The hole archive's path or address, relative or absolute.
  const std::string& Url() const { return _url; }

  // False, with the warning "Invalid url.", when the url is empty.
  bool IsValid() const;
  // The url under baseUrl: the url itself when baseUrl is empty or the url is rooted,
  // else both joined with one '/'.
  std::string GetHoleMapFilePath(const std::string& baseUrl) const;
  const std::string& GetHoleURL() const { return _url; }

 private:
  std::int32_t _holeNumber;
  std::int32_t _par;
  std::string _url;
};

}  // namespace Talvik::Shared
