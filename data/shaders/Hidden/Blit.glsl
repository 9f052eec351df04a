// Copies _MainTex over the whole target; _MainTex_ST (scale xy, offset zw) picks a part.
#pragma ztest off
#pragma zwrite off
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
#ifdef VERTEX
out vec2 uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vec4 st = _MainTex_ST == vec4(0.0) ? vec4(1.0, 1.0, 0.0, 0.0) : _MainTex_ST;
  uv = p * st.xy + st.zw;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void main() { outColor = texture(_MainTex, uv); }
#endif
