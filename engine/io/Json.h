#pragma once

// The JSON layer in one include: field tables, both readers, the writer.
#include "engine/io/JsonException.h"
#include "engine/io/JsonExactReader.h"
#include "engine/io/JsonField.h"
#include "engine/io/JsonReader.h"
#include "engine/io/JsonWriter.h"
