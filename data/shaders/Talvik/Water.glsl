// Lakes, streams and the ocean: the water colour deepening towards the
// horizon, the sky's colour at grazing angles, the sun's glint, fog.
#pragma blend alpha
#pragma zwrite off
#include "Include/WaterSurface.glsl"
#ifdef FRAGMENT
void main() {
  vec3 n = normalize(worldNormal);
  vec3 view = normalize(engine_CameraPos.xyz - worldPos);
  float fresnel = WaterFresnel(n, view);
  vec3 color = WaterColor(n, view, _Color.rgb, fresnel);
  outColor = vec4(ApplyFog(color, worldPos), WaterAlpha(fresnel));
}
#endif
