// The sky behind everything: a zenith-to-horizon gradient, a darker ground
// below the horizon and the sun's disc, from the direction under each pixel.
#include "Include/Common.glsl"
uniform vec4 _SkyTint;
uniform vec4 _HorizonColor;
uniform vec4 _GroundColor;
uniform float _SunSize;
#ifdef VERTEX
out vec3 ndc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  ndc = vec3(p, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);  // on the far plane
}
#endif
#ifdef FRAGMENT
in vec3 ndc;
out vec4 outColor;
void main() {
  vec4 far = engine_MatrixInvVP * vec4(ndc.xy, 1.0, 1.0);
  vec4 near = engine_MatrixInvVP * vec4(ndc.xy, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 zenith = _SkyTint.a > 0.0 ? _SkyTint.rgb : vec3(0.25, 0.48, 0.85);
  vec3 horizon = _HorizonColor.a > 0.0 ? _HorizonColor.rgb : vec3(0.72, 0.82, 0.92);
  vec3 ground = _GroundColor.a > 0.0 ? _GroundColor.rgb : vec3(0.37, 0.35, 0.33);
  float up = dir.y;
  vec3 sky = up >= 0.0 ? mix(horizon, zenith, pow(up, 0.5)) : mix(horizon, ground, pow(-up, 0.35));
  float size = _SunSize > 0.0 ? _SunSize : 0.04;
  float sun = smoothstep(1.0 - size * 0.5, 1.0 - size * 0.4, dot(dir, engine_SunDir.xyz)) * engine_SunDir.w;
  outColor = vec4(sky + engine_SunColor.rgb * sun, 1.0);
}
#endif
