// The flow map with the blurred beach capture folded into its alpha channel.
#pragma ztest off
#pragma zwrite off
uniform sampler2D _MainTex;
uniform sampler2D _Mask;
uniform float _Blur;
uniform float _Intensity;
uniform float _Bias;
#include "Include/FullscreenPass.glsl"
#ifdef FRAGMENT
void main() {
  vec4 flow = texture(_MainTex, uv);
  vec2 texel = _Blur / vec2(textureSize(_Mask, 0));
  float sum = 0.0;
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) sum += texture(_Mask, uv + vec2(i, j) * texel * 0.5).r;
  float beach = clamp(sum / 25.0 * (1.0 + _Intensity) - _Bias, 0.0, 1.0);
  outColor = vec4(flow.rgb, max(flow.a, beach));
}
#endif
