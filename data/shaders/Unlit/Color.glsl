// One flat colour, no light, no fog.
#include "Include/Common.glsl"
uniform vec4 _Color;
#ifdef VERTEX
void main() { gl_Position = WorldToClip(ObjectToWorldPos(inPosition)); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void main() { outColor = _Color; }
#endif
