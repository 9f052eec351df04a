// Terrain whose steep faces turn to rock.
#define TERRAIN_CLIFF 1
#include "Include/TerrainSurface.glsl"
