#include "talvik/component.h"

namespace Talvik {
const char* ComponentVersion();
}

extern "C" const char* talvik_version(void) { return Talvik::ComponentVersion(); }
