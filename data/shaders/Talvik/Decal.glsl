// Flat ground marks (pitch marks, divots): a soft spot in _Color, optionally a darker rim,
// fading out over _FadeDuration from _StartTime once _FadeOutSwitch drops to 0.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform vec4 _RimColor;
uniform float _Rim;          // 0: a plain spot; 1: a dent with a raised, darker rim
uniform float _Stretch;      // length over width of the spot
uniform float _Index;        // variant: turns the spot's ragged edge
uniform float _StartTime;
uniform float _FadeOutSwitch;
uniform float _FadeDuration;
#ifdef VERTEX
out vec2 vUv;
out float vDistance;
void main() {
  vUv = inUV0.xy;
  vec3 w = ObjectToWorldPos(inPosition);
  vDistance = length(w - engine_CameraPos.xyz);
  gl_Position = WorldToClip(w);
}
#endif
#ifdef FRAGMENT
in vec2 vUv;
in float vDistance;
out vec4 outColor;
void main() {
  vec2 p = (vUv - vec2(0.5)) * 2.0;
  p.y /= max(_Stretch, 1.0);
  float a = atan(p.y, p.x);
  float ragged = 0.08 * sin(a * 5.0 + _Index * 1.7) + 0.05 * sin(a * 11.0 + _Index * 0.9);
  float r = length(p) / (0.85 + ragged);
  float spot = 1.0 - smoothstep(0.8, 1.0, r);
  float rim = _Rim * smoothstep(0.45, 0.75, r) * (1.0 - smoothstep(0.85, 1.0, r));
  vec3 colour = mix(_Color.rgb, _RimColor.rgb, clamp(rim * 1.5, 0.0, 1.0));
  float fade = 1.0;
  if (_FadeOutSwitch < 0.5) fade = 1.0 - clamp((engine_Time.x - _StartTime) / max(_FadeDuration, 0.01), 0.0, 1.0);
  vec3 lit = mix(engine_FogColor.rgb, colour, FogFactor(vDistance));
  outColor = vec4(lit, _Color.a * spot * fade);
}
#endif
