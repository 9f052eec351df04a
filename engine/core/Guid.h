#pragma once

#include <string>

namespace engine {

// Random (version 4) identifiers in their 36-character text form, lower-case hex in groups of
// 8-4-4-4-12 ("3f2b9c1e-7a4d-4e0b-9c55-0d1e2f3a4b5c"). Drawn from the system's entropy source,
// not from the shared reseedable generator, so a reseeded game still makes unique keys.
class Guid {
 public:
  static std::string NewGuidText();
};

}  // namespace engine
