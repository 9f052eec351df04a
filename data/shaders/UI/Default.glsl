// UI graphics: vertex colour times the texture (white for images, glyph coverage in alpha for
// text), faded by the canvas groups above the graphic.
#pragma blend alpha
#pragma zwrite off
#pragma ztest off
#include "Include/TintedTexture.glsl"
uniform float _CanvasAlpha;
uniform vec4 _ClipRect;  // screen min x, y, max x, y of a clipping mask; zero: none
#ifdef FRAGMENT
void main() {
  if (_ClipRect != vec4(0.0) && (any(lessThan(gl_FragCoord.xy, _ClipRect.xy)) || any(greaterThan(gl_FragCoord.xy, _ClipRect.zw))))
    discard;
  outColor = TintedTexel();
  outColor.a *= _CanvasAlpha;
}
#endif
