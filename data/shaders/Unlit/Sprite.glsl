// A sprite: its texture times the renderer's colour, blended over the scene, both sides drawn.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/Common.glsl"
uniform sampler2D _MainTex;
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
out vec4 outColor;
void main() { outColor = texture(_MainTex, vUv) * vColor; }
#endif
