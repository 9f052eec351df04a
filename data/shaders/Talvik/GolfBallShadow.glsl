// The soft dark disc under the ball; the ball's shadow control sets its strength.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform float _GolfBallShadowAlpha;
#ifdef VERTEX
out vec2 uv;
void main() {
  uv = inUV0.xy * 2.0 - 1.0;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void main() {
  float falloff = clamp(1.0 - dot(uv, uv), 0.0, 1.0);
  outColor = vec4(_Color.rgb, _Color.a * falloff * clamp(_GolfBallShadowAlpha, 0.0, 1.0));
}
#endif
