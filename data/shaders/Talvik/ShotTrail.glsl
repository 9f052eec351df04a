// A shot's flight trail on a thin tube mesh (texture u: 0 at the rest point, 1 at the launch).
// "_TimelineMask" reveals the flight from the launch end: 0 nothing, 1 all of it. The tube is
// widened with distance so it keeps a few pixels on screen, times "_WidthBoost". Colour
// "_MainColor" at "_Opacity", lit softly from the camera so it reads as round.
#pragma blend alpha
#pragma zwrite off
#pragma cull back
#include "Include/Common.glsl"
uniform vec4 _MainColor;
uniform float _Opacity;
uniform float _WidthBoost;
uniform float _TimelineMask;
uniform float _TubeRadius;      // the mesh's own radius
uniform float _ScreenWidth;     // tube radius per metre of distance at a width boost of 1
#ifdef VERTEX
out vec3 worldPos;
out vec3 worldNormal;
out float along;
void main() {
  vec3 normal = ObjectToWorldNormal(inNormal);
  vec3 surface = ObjectToWorldPos(inPosition);
  vec3 centre = surface - normal * _TubeRadius;
  float radius = max(_TubeRadius, distance(centre, engine_CameraPos.xyz) * _ScreenWidth * _WidthBoost);
  worldPos = centre + normal * radius;
  worldNormal = normal;
  along = inUV0.x;
  gl_Position = WorldToClip(worldPos);
}
#endif
#ifdef FRAGMENT
in vec3 worldPos;
in vec3 worldNormal;
in float along;
out vec4 outColor;
void main() {
  if (1.0 - along > _TimelineMask) discard;
  vec3 toEye = normalize(engine_CameraPos.xyz - worldPos);
  float facing = max(dot(normalize(worldNormal), toEye), 0.0);
  vec3 color = _MainColor.rgb * (0.75 + 0.25 * facing) + vec3(0.12) * pow(facing, 8.0);
  outColor = vec4(ApplyFog(color, worldPos), _MainColor.a * _Opacity);
}
#endif
