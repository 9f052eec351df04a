// Trees, rocks and markers: vertex colour times the material colour, lit by the sun and
// the ambient light, fogged. Tee markers take their colour from "_TeeboxColor" when set.
#pragma cull off
#include "Include/VertexColorLit.glsl"
uniform vec4 _Color;
uniform vec4 _TeeboxColor;
uniform vec4 _GradientR;
uniform vec4 _GradientG;
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  vec3 albedo = vertexColor.rgb * _Color.rgb;
  if (_TeeboxColor.a > 0.0) albedo = _TeeboxColor.rgb * vertexColor.rgb;
  // Blended rocks lean towards the ground's own colours.
  if (_GradientR.a > 0.0) albedo = mix(albedo, mix(_GradientG.rgb, _GradientR.rgb, vertexColor.g), 0.5);
  outColor = vec4(ApplyFog(albedo * Lighting(normalize(worldNormal)), worldPos), 1.0);
}
#endif
