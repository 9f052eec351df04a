// Water seen from far above for the map snapshots: a flat tint deepening with the distance
// below the sea level, lit by the sun, no reflections.
#include "Include/VertexColorLit.glsl"
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform float SeaLevel;
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  vec3 shallow = _Color == vec4(0.0) ? vec3(0.16, 0.45, 0.55) : _Color.rgb;
  vec3 deep = _DeepColor == vec4(0.0) ? vec3(0.05, 0.2, 0.35) : _DeepColor.rgb;
  float depth = clamp((SeaLevel - worldPos.y) / 8.0, 0.0, 1.0);
  vec3 color = mix(shallow, deep, depth) * (0.75 + 0.25 * max(dot(normalize(worldNormal), engine_SunDir.xyz), 0.0));
  outColor = vec4(color, 1.0);
}
#endif
