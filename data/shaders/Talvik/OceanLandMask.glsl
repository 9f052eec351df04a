// The land as the ocean mask capture sees it: flat _Color with _ColorOnly 1; otherwise (the
// cliff variant) white wherever the cliff is drawn, so cliffs count as land too.
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform int _ColorOnly;
#ifdef VERTEX
void main() { gl_Position = WorldToClip(ObjectToWorldPos(inPosition)); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void main() { outColor = _ColorOnly == 1 ? _Color : vec4(1.0); }
#endif
