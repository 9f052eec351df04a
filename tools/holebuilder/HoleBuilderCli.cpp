/*
 * Parses the command line, runs the archive build and turns its outcome into an exit code, with
 * usage errors and exceptions reported on the caller's stream. The password is overwritten in
 * memory once the build has returned or thrown.
 */
#include "tools/holebuilder/HoleBuilderCli.h"

#include <exception>

#include "tools/holebuilder/HoleBuildError.h"
#include "tools/holebuilder/HoleBuilder.h"

namespace Talvik::Tools {

namespace {

constexpr const char* kUsage = "usage: holebuilder DESCRIPTION.json OUT.zip --password PW [--aes]";

void Wipe(std::string& secret) {
  // Writing through volatile keeps the compiler from dropping stores to a string that is about to
  // be cleared.
  volatile char* bytes = secret.data();
  for (size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
  secret.clear();
}

}  // namespace

int RunHoleBuilder(std::vector<std::string> args, std::ostream& err) {
  std::vector<std::string> positional;
  std::string password;
  bool havePassword = false;
  ZipEncryption encryption = ZipEncryption::TraditionalPkware;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--password") {
      if (i + 1 == args.size()) {
        err << "holebuilder: --password needs a value\n" << kUsage << "\n";
        return 1;
      }
      // ++i steps past the value, so a password starting with '-' is not read as an option.
      password = std::move(args[++i]);
      Wipe(args[i]);
      havePassword = true;
    } else if (args[i] == "--aes") {
      encryption = ZipEncryption::Aes256;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      err << "holebuilder: unknown option " << args[i] << "\n" << kUsage << "\n";
      Wipe(password);
      return 1;
    } else {
      positional.push_back(args[i]);
    }
  }
  // havePassword tells a missing option from an empty password, which passes here and is refused
  // by HoleArchiveWriter::Write.
  if (positional.size() != 2 || !havePassword) {
    err << kUsage << "\n";
    Wipe(password);
    return 1;
  }
  int code = 0;
  try {
    HoleBuilder::BuildArchive(positional[0], positional[1], password, encryption);
  } catch (const HoleBuildError& error) {
    err << "holebuilder: " << error.what() << "\n";
    code = 1;
  } catch (const std::exception& error) {
    err << "holebuilder: unexpected failure: " << error.what() << "\n";
    code = 1;
  }
  Wipe(password);
  return code;
}

}  // namespace Talvik::Tools
