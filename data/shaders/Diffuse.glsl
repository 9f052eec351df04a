// Colour times texture, lit by the sun and the ambient light, fogged.
#include "Include/Common.glsl"
uniform vec4 _Color;
uniform sampler2D _MainTex;
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out vec2 uv;
void main() {
  worldPos = ObjectToWorldPos(inPosition);
  worldNormal = ObjectToWorldNormal(inNormal);
  uv = inUV0.xy;
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in vec2 uv;
out vec4 outColor;
void main() {
  vec4 albedo = _Color * texture(_MainTex, uv);
  vec3 lit = albedo.rgb * Lighting(normalize(worldNormal));
  outColor = vec4(ApplyFog(lit, worldPos), albedo.a);
}
#endif
