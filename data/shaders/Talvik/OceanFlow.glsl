// The sea that follows the flow map: bands of foam drift along the local flow ("_oceanFlow",
// rg = 0.5 + 0.5 * flow), thicken near the shore (b, distance) and over the beach (a),
// with the water colour, the sky at grazing angles, the sun's glint and fog.
#pragma blend alpha
#pragma zwrite off
#include "Include/WaterSurface.glsl"
uniform sampler2D _oceanFlow;
uniform float _oceanScale;
uniform vec4 _oceanOffset;
#ifdef FRAGMENT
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
  float fresnel = WaterFresnel(n, view);
  vec3 shallow = mix(_Color.rgb, vec3(0.1, 0.45, 0.5), nearShore * 0.6);
  vec3 color = WaterColor(n, view, shallow, fresnel);
  vec3 light = Lighting(vec3(0, 1, 0));
  color = mix(color, vec3(0.93, 0.96, 1.0) * dot(light, vec3(0.3333)), foam);
  outColor = vec4(ApplyFog(color, worldPos), WaterAlpha(max(fresnel, foam)));
}
#endif
