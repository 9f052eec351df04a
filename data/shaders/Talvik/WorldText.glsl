// Text in the world: vertex colour times the glyph coverage (alpha) of an atlas page.
#pragma blend alpha
#pragma zwrite off
#pragma cull off
#include "Include/TintedTexture.glsl"
#ifdef FRAGMENT
void main() { outColor = TintedTexel(); }
#endif
