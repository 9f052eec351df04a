// A flat shadow caster seen only by the shadow bake: it writes its group's channel
// while that channel's switch is on and nothing otherwise.
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;  // which channel(s) this caster belongs to
uniform float _ShadowBakingChannelRed;
uniform float _ShadowBakingChannelGreen;
uniform float _ShadowBakingChannelBlue;
#ifdef VERTEX
void main() { gl_Position = WorldToClip(ObjectToWorldPos(inPosition)); }
#endif
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  vec3 on = vec3(_ShadowBakingChannelRed, _ShadowBakingChannelGreen, _ShadowBakingChannelBlue) * _Color.rgb;
  if (max(on.r, max(on.g, on.b)) <= 0.0) discard;
  outColor = vec4(on, 1.0);
}
#endif
