// The top-down map image: each screen pixel inside _RectMinMax is turned into the world x-z it
// shows (centre _ReferencePointWorldPositionXZ, turned by _RotationAngle, _Scale of the main
// snapshot's height visible) and read from the closeup snapshot where that covers it, else
// from the main one. With _OOBMASK_ON the out-of-bounds areas are darkened. It fades with the
// canvas groups above it, as every UI graphic does.
#pragma keywords _OOBMASK_ON
#pragma blend alpha
#pragma zwrite off
#pragma ztest off
#include "Include/Common.glsl"
uniform sampler2D SnapshotMain;
uniform sampler2D SnapshotCloseup;
uniform sampler2D OOBMaskTex;
uniform float MainOrthoSize;
uniform float CloseupOrthoSize;
uniform vec4 _ReferencePointWorldPositionXZ;
uniform float _RotationAngle;
uniform float _Scale;
uniform vec4 _CloseupWorldPositionXZ;
uniform vec4 _RectMinMax;  // screen min x, y, max x, y
uniform float _CanvasAlpha;
#ifdef VERTEX
out vec4 tint;
void main() {
  tint = inColor;
  gl_Position = WorldToClip(ObjectToWorldPos(inPosition));
}
#endif
#ifdef FRAGMENT
in vec4 tint;
out vec4 outColor;

// Counter-clockwise by the angle (radians).
vec2 Rotated(vec2 v, float a) {
  float s = sin(a), c = cos(a);
  return vec2(v.x * c - v.y * s, v.x * s + v.y * c);
}

// How far inside [0, 1] a snapshot coordinate lies, as a weight that fades over the border.
float Inside(vec2 uv, float border) {
  vec2 d = min(uv, 1.0 - uv);
  return clamp(min(d.x, d.y) / border, 0.0, 1.0);
}

void main() {
  vec2 p = gl_FragCoord.xy;
  if (any(lessThan(p, _RectMinMax.xy)) || any(greaterThan(p, _RectMinMax.zw))) discard;
  float height = max(_RectMinMax.w - _RectMinMax.y, 1.0);
  float mainSize = max(MainOrthoSize, 1e-3);
  vec2 centre = (_RectMinMax.xy + _RectMinMax.zw) * 0.5;
  // Image offset in units of its height, to metres, then turned back into the world frame.
  vec2 world = Rotated((p - centre) / height * (_Scale * 2.0 * mainSize), -_RotationAngle) + _ReferencePointWorldPositionXZ.xy;
  vec2 mainUv = world / (2.0 * mainSize) + 0.5;
  vec3 color = texture(SnapshotMain, mainUv).rgb;
  if (any(lessThan(mainUv, vec2(0.0))) || any(greaterThan(mainUv, vec2(1.0)))) color = vec3(0.0);
  if (CloseupOrthoSize > 0.0) {
    vec2 closeUv = (world - _CloseupWorldPositionXZ.xy) / (2.0 * CloseupOrthoSize) + 0.5;
    color = mix(color, texture(SnapshotCloseup, closeUv).rgb, Inside(closeUv, 0.02));
  }
#ifdef _OOBMASK_ON
  float outOfBounds = clamp(texture(OOBMaskTex, mainUv).r, 0.0, 1.0);
  color *= 1.0 - 0.6 * outOfBounds;
#endif
  outColor = vec4(color * tint.rgb, tint.a * _CanvasAlpha);
}
#endif
