// Text in the world: vertex colour times the glyph coverage (alpha) of an atlas page.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform sampler2D _MainTex;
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
void main() { outColor = tint * texture(_MainTex, uv); }
#endif
