// Camera-facing particle quads: vertex colour times _Color, with a soft round edge.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
#ifdef VERTEX
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = inColor;
  vUv = inUV0.xy;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
in vec2 vUv;
out vec4 outColor;
void main() {
  float r = length(vUv - vec2(0.5)) * 2.0;
  float edge = 1.0 - smoothstep(0.6, 1.0, r);
  vec4 tint = _Color.a > 0.0 ? _Color : vec4(1.0);
  outColor = vec4(vColor.rgb * tint.rgb, vColor.a * tint.a * edge);
}
#endif
