// UI graphics: vertex colour times the texture (white for images, glyph coverage in alpha for
// text), faded by the canvas groups above the graphic.
#pragma blend alpha
#pragma zwrite off
#pragma ztest off
#include "Include/Common.glsl"
uniform sampler2D _MainTex;
uniform float _CanvasAlpha;
#ifdef VERTEX
out vec2 uv;
out vec4 tint;
void main() {
  uv = inUV0.xy;
  tint = inColor;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec2 uv;
in vec4 tint;
out vec4 outColor;
void main() {
  outColor = tint * texture(_MainTex, uv);
  outColor.a *= _CanvasAlpha;
}
#endif
