#pragma once

#include <filesystem>
#include <iosfwd>

#include "host/HostOptions.h"
#include "host/KeyFile.h"

namespace golfhost {

// `golfhost load`: loads the hole in the component's hole scene, prints "finished" or
// "failed: REASON" on out, writes the picture and, with --window, shows it with a free-fly
// camera. Returns the exit code: 0 when the load finished (and the picture was written).
int LoadAndView(const HostOptions& options, const std::filesystem::path& packagedDir, const KeyFile& keys,
                std::ostream& out);

}  // namespace golfhost
