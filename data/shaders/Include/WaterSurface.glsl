// Open water's shading: the lit water colour turning to the horizon's colour at grazing
// angles, the sun's glint, and more opaque the flatter it is seen.
#include "Include/VertexColorLit.glsl"
uniform vec4 _Color;
uniform vec4 _HorizonColor;
uniform float _Glossiness;
#ifdef FRAGMENT
out vec4 outColor;
float WaterFresnel(vec3 n, vec3 view) { return pow(1.0 - max(dot(n, view), 0.0), 4.0); }
vec3 WaterColor(vec3 n, vec3 view, vec3 water, float fresnel) {
  vec3 horizon = _HorizonColor.a > 0.0 ? _HorizonColor.rgb : vec3(0.62, 0.75, 0.88);
  vec3 base = water * Lighting(n);
  vec3 h = normalize(view + engine_SunDir.xyz);
  float gloss = _Glossiness > 0.0 ? _Glossiness : 0.8;
  float glint = pow(max(dot(n, h), 0.0), mix(16.0, 512.0, gloss)) * engine_SunDir.w;
  return mix(base, horizon, fresnel * 0.7) + engine_SunColor.rgb * glint * 0.6;
}
// `_Color`'s alpha, rising to opaque with `opacity`; opaque without one.
float WaterAlpha(float opacity) { return _Color.a > 0.0 ? mix(_Color.a, 1.0, opacity) : 1.0; }
#endif
