// A flat quad's vertex colour and texture coordinates handed to the fragment stage, placed by
// the object's matrix.
#include "Include/Common.glsl"
#ifdef VERTEX
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = inColor;
  vUv = inUV0.xy;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec4 vColor;
in vec2 vUv;
#endif
