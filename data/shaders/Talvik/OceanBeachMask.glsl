// The beach strip seen from above: strongest at the waterline, fading over _Distance metres
// of sea, read from the flow map's distance channel (b, in texture widths).
#pragma cull off
#include "Include/Common.glsl"
uniform sampler2D _FlowMap;
uniform float _Distance;
uniform float _SDF_Contrast;
uniform float _oceanScale;
uniform vec4 _oceanOffset;
#ifdef VERTEX
out vec3 worldPos;
void main() {
  worldPos = ObjectToWorldPos(inPosition);
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
out vec4 outColor;
void main() {
  vec2 uv = worldPos.xz * _oceanScale + _oceanOffset.xy;
  float metres = max(texture(_FlowMap, uv).b, 0.0) / max(_oceanScale, 1e-6);
  float beach = 1.0 - clamp(metres / max(_Distance, 1e-3), 0.0, 1.0);
  beach = pow(beach, max(_SDF_Contrast, 1e-3) * 5.0);
  outColor = vec4(beach, beach, beach, 1.0);
}
#endif
