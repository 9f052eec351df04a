// A rock in reach of sea spray: darker and bluer the nearer it is to the drip point
// (_Distance 0 at the point, 1 at the search radius), with a ring of splash spreading from
// _SplashCenterWS since _SplashStartTime and drying off over two seconds.
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform vec4 _RockCenter;
uniform float _Distance;
uniform vec4 _SplashCenterWS;
uniform float _SplashStartTime;
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out vec4 vertexColor;
void main() {
  worldPos = ObjectToWorldPos(inPosition);
  worldNormal = ObjectToWorldNormal(inNormal);
  vertexColor = inColor;
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in vec4 vertexColor;
out vec4 outColor;
void main() {
  vec3 n = normalize(worldNormal);
  vec3 rock = (_Color.a > 0.0 ? _Color.rgb : vec3(0.45, 0.43, 0.4)) * vertexColor.rgb;
  float wet = 1.0 - clamp(_Distance, 0.0, 1.0) * 0.6;
  float age = engine_Time.x - _SplashStartTime;
  float splash = 0.0;
  if (_SplashStartTime > 0.0 && age >= 0.0 && age < 2.0) {
    float r = distance(worldPos.xz, _SplashCenterWS.xz);
    splash = (1.0 - smoothstep(0.0, 0.6, abs(r - age * 3.0))) * (1.0 - age / 2.0);
  }
  vec3 tint = mix(rock, rock * vec3(0.45, 0.55, 0.7), wet);
  vec3 color = tint * Lighting(n);
  vec3 h = normalize(normalize(engine_CameraPos.xyz - worldPos) + engine_SunDir.xyz);
  color += engine_SunColor.rgb * pow(max(dot(n, h), 0.0), 64.0) * 0.5 * wet * engine_SunDir.w;
  color = mix(color, vec3(0.9, 0.95, 1.0), splash * 0.7);
  outColor = vec4(ApplyFog(color, worldPos), 1.0);
}
#endif
