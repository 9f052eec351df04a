#pragma once

#include <exception>
#include <string>

namespace Talvik::Shared {

// An error's full text for the log: its type and message, then each inner cause after
// " ---> ", as the original's exception text read.
std::string ExceptionText(const std::exception& error);

}  // namespace Talvik::Shared
