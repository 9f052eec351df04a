// What a vertex-coloured lit surface hands from the vertex to the fragment stage, and the
// plain vertex stage that fills it from the object's matrix. A shader placing its vertices
// another way defines CUSTOM_VERTEX_STAGE before including this and writes its own main.
#include "Include/Common.glsl"
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out vec4 vertexColor;
#ifndef CUSTOM_VERTEX_STAGE
void main() {
  worldPos = ObjectToWorldPos(inPosition);
  worldNormal = ObjectToWorldNormal(inNormal);
  vertexColor = inColor;
  gl_Position = WorldToClip(worldPos);
}
#endif
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in vec4 vertexColor;
#endif
