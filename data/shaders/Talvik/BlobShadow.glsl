// A soft dark disc under a tree or plant; each instance weights it.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform float _BlobShadowInstanceContribution;
#ifdef VERTEX
out vec2 uv;
out vec3 worldPos;
void main() {
  uv = inUV0.xy * 2.0 - 1.0;
  worldPos = ObjectToWorldPos(inPosition);
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec3 worldPos;
out vec4 outColor;
void main() {
  float r2 = dot(uv, uv);
  float falloff = clamp(1.0 - r2, 0.0, 1.0);
  float alpha = _Color.a * falloff * falloff * clamp(_BlobShadowInstanceContribution, 0.0, 1.0);
  outColor = vec4(_Color.rgb, alpha * FogFactor(distance(worldPos, engine_CameraPos.xyz)));
}
#endif
