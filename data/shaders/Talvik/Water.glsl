// Lakes, streams and the ocean: the water colour deepening towards the
// horizon, the sky's colour at grazing angles, the sun's glint, fog.
#pragma blend alpha
#pragma zwrite off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform vec4 _HorizonColor;
uniform float _Glossiness;
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
void main() {
  worldPos = ObjectToWorldPos(inPosition);
  worldNormal = ObjectToWorldNormal(inNormal);
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
out vec4 outColor;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 view = normalize(engine_CameraPos.xyz - worldPos);
  float fresnel = pow(1.0 - max(dot(n, view), 0.0), 4.0);
  vec3 horizon = _HorizonColor.a > 0.0 ? _HorizonColor.rgb : vec3(0.62, 0.75, 0.88);
  vec3 base = _Color.rgb * Lighting(n);
  vec3 h = normalize(view + engine_SunDir.xyz);
  float gloss = _Glossiness > 0.0 ? _Glossiness : 0.8;
  float glint = pow(max(dot(n, h), 0.0), mix(16.0, 512.0, gloss)) * engine_SunDir.w;
  vec3 color = mix(base, horizon, fresnel * 0.7) + engine_SunColor.rgb * glint * 0.6;
  float alpha = _Color.a > 0.0 ? mix(_Color.a, 1.0, fresnel) : 1.0;
  outColor = vec4(ApplyFog(color, worldPos), alpha);
}
#endif
