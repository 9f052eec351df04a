// Shared by every shader: the camera and object blocks the device fills, the
// vertex inputs, fog, ambient light and the sun. World space is left-handed;
// engine_MatrixV already flips it into GL's view space.
layout(std140) uniform PerCamera {
  mat4 engine_MatrixV;
  mat4 engine_MatrixP;
  mat4 engine_MatrixVP;
  mat4 engine_MatrixInvVP;
  vec4 engine_CameraPos;
  vec4 engine_FogColor;
  vec4 engine_FogParams;  // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
  vec4 engine_SunDir;     // towards the sun; w 1 when there is a sun
  vec4 engine_SunColor;
  vec4 engine_SH[9];
  vec4 engine_Time;
};

layout(std140) uniform PerObject {
  mat4 engine_ObjectToWorld;
  mat4 engine_WorldToObject;
};

uniform float engine_LODFade;

#ifdef VERTEX
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec4 inTangent;
layout(location = 3) in vec4 inColor;
layout(location = 4) in vec4 inUV0;
layout(location = 5) in vec4 inUV1;
#ifdef INSTANCING_ON
layout(location = 8) in mat4 inInstanceMatrix;
#define OBJECT_TO_WORLD inInstanceMatrix
#else
#define OBJECT_TO_WORLD engine_ObjectToWorld
#endif

vec3 ObjectToWorldPos(vec3 p) { return (OBJECT_TO_WORLD * vec4(p, 1.0)).xyz; }
vec3 ObjectToWorldNormal(vec3 n) {
#ifdef INSTANCING_ON
  return normalize(mat3(inInstanceMatrix) * n);
#else
  return normalize(transpose(mat3(engine_WorldToObject)) * n);
#endif
}
vec4 WorldToClip(vec3 w) { return engine_MatrixVP * vec4(w, 1.0); }
#endif

// How much of the surface colour survives the fog at this distance (1 = none fogged).
float FogFactor(float distance) {
  int mode = int(engine_FogParams.x + 0.5);
  float d = engine_FogParams.y;
  if (mode == 1) return clamp((engine_FogParams.w - distance) / max(engine_FogParams.w - engine_FogParams.z, 1e-4), 0.0, 1.0);
  if (mode == 2) return clamp(exp(-d * distance), 0.0, 1.0);
  if (mode == 3) return clamp(exp(-(d * distance) * (d * distance)), 0.0, 1.0);
  return 1.0;
}

vec3 ApplyFog(vec3 color, vec3 worldPos) {
  return mix(engine_FogColor.rgb, color, FogFactor(distance(worldPos, engine_CameraPos.xyz)));
}

// Ambient light from the second-order harmonics, for a unit normal.
vec3 AmbientSH(vec3 n) {
  vec3 c = engine_SH[0].rgb * 0.282095;
  c += engine_SH[1].rgb * (0.488603 * n.y) + engine_SH[2].rgb * (0.488603 * n.z) + engine_SH[3].rgb * (0.488603 * n.x);
  c += engine_SH[4].rgb * (1.092548 * n.x * n.y) + engine_SH[5].rgb * (1.092548 * n.y * n.z);
  c += engine_SH[6].rgb * (0.315392 * (3.0 * n.z * n.z - 1.0)) + engine_SH[7].rgb * (1.092548 * n.x * n.z);
  c += engine_SH[8].rgb * (0.546274 * (n.x * n.x - n.y * n.y));
  return max(c, vec3(0.0));
}

// Lambert sun plus ambient.
vec3 Lighting(vec3 n) {
  vec3 sun = engine_SunColor.rgb * max(dot(n, engine_SunDir.xyz), 0.0) * engine_SunDir.w;
  return sun + AmbientSH(n);
}
