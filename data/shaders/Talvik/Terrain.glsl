#include "Include/TerrainSurface.glsl"
