// Tee markers: glossy balls in "_TeeboxColor" (white until set) where the vertex alpha is 1 and
// plain vertex colour on the band, lit by the sun and the sky, with a highlight and a sky rim so
// that dark markers still read as round objects on the grass. Fogged.
#pragma cull off
#include "Include/VertexColorLit.glsl"
uniform vec4 _Color;
uniform vec4 _TeeboxColor;
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 tint = _TeeboxColor.a > 0.0 ? _TeeboxColor.rgb : _Color.rgb;
  vec3 albedo = mix(vertexColor.rgb, tint, vertexColor.a);
  vec3 toEye = normalize(engine_CameraPos.xyz - worldPos);
  vec3 halfway = normalize(engine_SunDir.xyz + toEye);
  float highlight = pow(max(dot(n, halfway), 0.0), 40.0) * engine_SunDir.w;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  vec3 color = albedo * Lighting(n) + engine_SunColor.rgb * highlight * 0.5 + AmbientSH(vec3(0.0, 1.0, 0.0)) * rim * 0.3;
  outColor = vec4(ApplyFog(color, worldPos), 1.0);
}
#endif
