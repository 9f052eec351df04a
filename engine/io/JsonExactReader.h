#pragma once

#include "engine/io/JsonReader.h"

namespace engine {

// The engine's plain serializer: exact field names only; see JsonReader.h for the rules.
//
//   std::optional<ScreenSize> size = engine::JsonExactReader::Read<ScreenSize>(text);
using JsonExactReader = BasicJsonReader<JsonKeyMatch::Exact>;

}  // namespace engine
