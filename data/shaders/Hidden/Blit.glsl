// Copies _MainTex over the whole target.
#pragma ztest off
#pragma zwrite off
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec2 uv;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 uv;
out vec4 outColor;
void main() { outColor = texture(_MainTex, uv); }
#endif
