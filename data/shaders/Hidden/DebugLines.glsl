// Developer lines: the vertex colour, no light, no fog, drawn over nothing in particular
// (depth tested, so the ground hides what lies under it).
#include "Include/Common.glsl"
#ifdef VERTEX
out vec4 lineColor;
void main() {
  lineColor = inColor;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec4 lineColor;
out vec4 outColor;
void main() { outColor = lineColor; }
#endif
