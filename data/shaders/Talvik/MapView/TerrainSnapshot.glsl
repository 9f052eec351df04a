// A terrain layer as the map snapshots show it: the terrain look without fog. Worn only while
// a snapshot renders (the snapshot material overrides).
#define TERRAIN_SNAPSHOT 1
#include "Include/TerrainSurface.glsl"
