// Softens the out-of-bounds mask: a 9-tap box blur of _MainTex's red channel, so the map's
// darkened border fades over a few metres instead of stepping at the texels.
#pragma ztest off
#pragma zwrite off
uniform sampler2D _MainTex;
uniform float _BlurRadiusTexels;
#include "Include/FullscreenPass.glsl"
#ifdef FRAGMENT
void main() {
  vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
  float radius = _BlurRadiusTexels > 0.0 ? _BlurRadiusTexels : 2.0;
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) sum += step(0.002, texture(_MainTex, uv + vec2(x, y) * texel * radius).r);
  outColor = vec4(sum / 9.0, 0.0, 0.0, 1.0);
}
#endif
