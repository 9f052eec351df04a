// One green-reading particle per instance: its flat mesh in _Color, faded by its own entry
// of _ParticleAlpha (indexed by the instance), drawn over the green without writing depth.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform float _ParticleAlpha[1023];
#ifdef VERTEX
out float alpha;
out vec3 worldPos;
void main() {
  worldPos = ObjectToWorldPos(inPosition);
#ifdef INSTANCING_ON
  alpha = _ParticleAlpha[min(gl_InstanceID, 1022)];
#else
  alpha = _ParticleAlpha[0];
#endif
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in float alpha;
in vec3 worldPos;
out vec4 outColor;
void main() {
  vec4 c = _Color.a > 0.0 ? _Color : vec4(1.0);
  if (alpha * c.a < 0.004) discard;
  outColor = vec4(ApplyFog(c.rgb, worldPos), c.a * alpha);
}
#endif
