// A sprite: its texture times the renderer's colour, blended over the scene, both sides drawn.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/TintedQuad.glsl"
uniform sampler2D _MainTex;
#ifdef FRAGMENT
out vec4 outColor;
void main() { outColor = texture(_MainTex, vUv) * vColor; }
#endif
