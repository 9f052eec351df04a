// A pass over the whole target: one triangle that covers the screen, uv 0..1 across it.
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
#endif
