// The sea that follows the flow map: bands of foam drift along the local flow ("_oceanFlow",
// rg = 0.5 + 0.5 * flow), thicken near the shore (b, distance) and over the beach (a),
// with the water colour, the sky at grazing angles, the sun's glint and fog.
#pragma blend alpha
#pragma zwrite off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform vec4 _HorizonColor;
uniform float _Glossiness;
uniform sampler2D _oceanFlow;
uniform float _oceanScale;
uniform vec4 _oceanOffset;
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
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
  vec4 flowTexel = _oceanScale > 0.0 ? texture(_oceanFlow, worldPos.xz * _oceanScale + _oceanOffset.xy)
                                      : vec4(0.5, 0.5, 1.0, 0.0);
  vec2 flow = flowTexel.rg * 2.0 - 1.0;
  float strength = length(flow);
  float shoreMetres = max(flowTexel.b, 0.0) / max(_oceanScale, 1e-6);
  float t = engine_Time.x;
  // Foam bands run towards the land along the flow's direction.
  vec2 dir = strength > 1e-3 ? flow / strength : vec2(0.0, 1.0);
  float along = dot(worldPos.xz, dir);
  float band = 0.5 + 0.5 * sin(along * 0.6 + t * 1.6 + Noise(worldPos.xz * 0.1) * 5.0);
  float nearShore = 1.0 - clamp(shoreMetres / 25.0, 0.0, 1.0);
  float broken = Noise(worldPos.xz * 0.7 + dir * t * 0.8);
  float foam = clamp(pow(band, 18.0) * nearShore * strength * (0.6 + broken) + flowTexel.a * 0.5 * broken, 0.0, 0.9);

  vec3 n = normalize(worldNormal + vec3(dir.x, 0.0, dir.y) * (band - 0.5) * 0.15 * strength);
  vec3 view = normalize(engine_CameraPos.xyz - worldPos);
  float fresnel = pow(1.0 - max(dot(n, view), 0.0), 4.0);
  vec3 horizon = _HorizonColor.a > 0.0 ? _HorizonColor.rgb : vec3(0.62, 0.75, 0.88);
  vec3 shallow = mix(_Color.rgb, vec3(0.1, 0.45, 0.5), nearShore * 0.6);
  vec3 base = shallow * Lighting(n);
  vec3 h = normalize(view + engine_SunDir.xyz);
  float gloss = _Glossiness > 0.0 ? _Glossiness : 0.8;
  float glint = pow(max(dot(n, h), 0.0), mix(16.0, 512.0, gloss)) * engine_SunDir.w;
  vec3 color = mix(base, horizon, fresnel * 0.7) + engine_SunColor.rgb * glint * 0.6;
  vec3 light = Lighting(vec3(0, 1, 0));
  color = mix(color, vec3(0.93, 0.96, 1.0) * dot(light, vec3(0.3333)), foam);
  float alpha = _Color.a > 0.0 ? mix(_Color.a, 1.0, max(fresnel, foam)) : 1.0;
  outColor = vec4(ApplyFog(color, worldPos), alpha);
}
#endif
