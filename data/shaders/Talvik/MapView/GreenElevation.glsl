// A green visualisation for the map snapshots: the green coloured by its height between
// _ElevationMin (blue) and _ElevationMax (red), with contour lines every 10 cm.
#include "Include/VertexColorLit.glsl"
uniform float _ElevationMin;
uniform float _ElevationMax;
#ifdef FRAGMENT
out vec4 outColor;
vec3 Ramp(float t) {
  return clamp(vec3(1.5 - abs(4.0 * t - 3.0), 1.5 - abs(4.0 * t - 2.0), 1.5 - abs(4.0 * t - 1.0)), 0.0, 1.0);
}
void main() {
  float range = max(_ElevationMax - _ElevationMin, 1e-3);
  float t = clamp((worldPos.y - _ElevationMin) / range, 0.0, 1.0);
  float h = worldPos.y / 0.1;
  float w = fwidth(h);
  float line = 1.0 - smoothstep(0.0, 1.5 * w, abs(fract(h + 0.5) - 0.5));
  vec3 color = Ramp(t) * (0.8 + 0.2 * max(dot(normalize(worldNormal), engine_SunDir.xyz), 0.0));
  outColor = vec4(mix(color, vec3(0.1), line * 0.5), 1.0);
}
#endif
