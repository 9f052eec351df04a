// Plants drawn by one indirect instanced draw: each instance's matrix in
// "_PerInstanceData" (matrix, then its inverse: 128 bytes) places it relative
// to the centre of the draw's bounds. Lit like the terrain, fogged.
#define CUSTOM_VERTEX_STAGE
#include "Include/VertexColorLit.glsl"
uniform vec4 _Color;
uniform vec3 engine_BoundsCenter;
struct InstanceData {
  mat4 Matrix;
  mat4 MatrixInverse;
};
layout(std430) readonly buffer _PerInstanceData { InstanceData instances[]; };
#ifdef VERTEX
void main() {
  InstanceData d = instances[gl_InstanceID];
  worldPos = (d.Matrix * vec4(inPosition, 1.0)).xyz + engine_BoundsCenter;
  worldNormal = normalize(transpose(mat3(d.MatrixInverse)) * inNormal);
  vertexColor = inColor;
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
out vec4 outColor;
void main() {
  vec3 albedo = vertexColor.rgb * (_Color.a > 0.0 ? _Color.rgb : vec3(1.0));
  outColor = vec4(ApplyFog(albedo * Lighting(normalize(worldNormal)), worldPos), 1.0);
}
#endif
