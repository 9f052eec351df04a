// A quad's vertex colour times its texture: white texels for plain UI, glyph coverage in alpha
// for text.
#include "Include/TintedQuad.glsl"
uniform sampler2D _MainTex;
#ifdef FRAGMENT
out vec4 outColor;
vec4 TintedTexel() { return vColor * texture(_MainTex, vUv); }
#endif
