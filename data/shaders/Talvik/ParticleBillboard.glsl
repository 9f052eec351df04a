// Camera-facing particle quads: vertex colour times _Color, with a soft round edge.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/TintedQuad.glsl"
uniform vec4 _Color;
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  float r = length(vUv - vec2(0.5)) * 2.0;
  float edge = 1.0 - smoothstep(0.6, 1.0, r);
  vec4 tint = _Color.a > 0.0 ? _Color : vec4(1.0);
  outColor = vec4(vColor.rgb * tint.rgb, vColor.a * tint.a * edge);
}
#endif
