#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace Talvik::Tools {

// holebuilder DESCRIPTION.json OUT.zip --password PW [--aes]
// Returns the exit code: 0 when the archive was written, 1 otherwise (the
// reason goes to `err`; the password never does).
int RunHoleBuilder(std::vector<std::string> args, std::ostream& err);

}  // namespace Talvik::Tools
