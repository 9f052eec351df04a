// A texture, no light, no fog.
#include "Include/Common.glsl"
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#ifdef VERTEX
out vec2 uv;
void main() {
  vec4 st = _MainTex_ST == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _MainTex_ST;
  uv = inUV0.xy * st.xy + st.zw;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void main() { outColor = texture(_MainTex, uv); }
#endif
