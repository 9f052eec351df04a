// A terrain layer: vertex colour times the layer colour (and its texture with
// _LAYER_TEXTURE, mapped from above in world x-z), lit by the sun and the
// ambient light, with the shot target, the gimme ring and the green-reading
// grid drawn on top from the global shader state, then fog.
#pragma keywords _LAYER_TEXTURE _DISTANCE_UNIT_METRIC _GRIDENABLED
#include "Include/VertexColorLit.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

uniform vec4 _shot_target_position;  // (x, z) of the target
uniform float _shot_target_size_outer;
uniform float _shot_target_size_inner;
uniform float _shot_target_alpha;
uniform vec4 _pin_position;
uniform float ScoreRingsOpacity;
uniform float GimmeEnabled;
uniform float GimmeRadiusMeters;
uniform vec4 _grid_area_start;
uniform vec4 _grid_area_end;
uniform float _grid_to_line_distance;
uniform vec4 _GridOffset;
uniform float _GridRotationAngle;
uniform float _BlobShadowStrength;
uniform sampler2D _ShadowTextureNear;
uniform sampler2D _ShadowTextureFar;
uniform vec4 _ShadowBakeArea;  // world centre x, z, far half extent, near half extent; zero: nothing baked

#ifdef FRAGMENT
out vec4 outColor;

// 1 on a line of the given half width around radius r, fading over one pixel.
float Ring(float d, float r, float halfWidth) {
  float w = fwidth(d);
  return 1.0 - smoothstep(halfWidth, halfWidth + w, abs(d - r));
}

// The marker's sizes are in units of ShotTargetUnit metres: at rest (outer 0) a disc of the inner
// size with a bright rim, while aiming a band from the inner to the outer size with distance marks.
const float ShotTargetUnit = 8.0;
vec3 ShotTarget(vec3 color) {
  if (_shot_target_alpha <= 0.0) return color;
  float d = distance(worldPos.xz, _shot_target_position.xy);
  float outer = _shot_target_size_outer * ShotTargetUnit, inner = _shot_target_size_inner * ShotTargetUnit;
  float w = fwidth(d);
  if (outer <= 0.0) {
    if (inner <= 0.0) return color;
    float disc = 1.0 - smoothstep(inner - w, inner, d);
    float rim = Ring(d, inner, max(0.15, inner * 0.1));
    return mix(color, vec3(1.0), clamp(disc * 0.35 + rim * 0.9, 0.0, 1.0) * _shot_target_alpha);
  }
  float band = smoothstep(inner - w, inner, d) * (1.0 - smoothstep(outer, outer + w, d));
  // Distance marks inside the target every 10 of the player's units.
#ifdef _DISTANCE_UNIT_METRIC
  float markStep = 10.0;
#else
  float markStep = 9.144;
#endif
  float marks = 0.0;
  if (d < outer) marks = Ring(mod(d + markStep * 0.5, markStep), markStep * 0.5, 0.15);
  float a = clamp(band * 0.45 + marks * 0.8 + Ring(d, outer, 0.12), 0.0, 1.0) * _shot_target_alpha;
  return mix(color, vec3(1.0), a);
}

vec3 GimmeRing(vec3 color) {
  if (GimmeEnabled < 0.5 || ScoreRingsOpacity <= 0.0) return color;
  float d = distance(worldPos.xz, _pin_position.xz);
  return mix(color, vec3(1.0, 0.85, 0.2), Ring(d, GimmeRadiusMeters, 0.04) * ScoreRingsOpacity);
}

// The green-reading grid: lines one grid step apart (1 m, or a yard outside metric units),
// turned with the line from the player (_grid_area_end) to the pin (_grid_area_start) and
// shifted to _GridOffset, drawn within _grid_to_line_distance of that line and fading out
// towards its edge.
vec3 Grid(vec3 color) {
#ifdef _GRIDENABLED
  if (_grid_to_line_distance <= 0.0) return color;
  vec2 a = _grid_area_start.xy, b = _grid_area_end.xy, ab = b - a;
  float t = clamp(dot(worldPos.xz - a, ab) / max(dot(ab, ab), 1e-6), 0.0, 1.0);
  float fromLine = distance(worldPos.xz, a + ab * t);
  float band = 1.0 - smoothstep(_grid_to_line_distance * 0.6, _grid_to_line_distance, fromLine);
  if (band <= 0.0) return color;
#ifdef _DISTANCE_UNIT_METRIC
  float gridStep = 1.0;
#else
  float gridStep = 0.9144;
#endif
  float s = sin(_GridRotationAngle), c = cos(_GridRotationAngle);
  vec2 d = worldPos.xz - _GridOffset.xy;
  vec2 p = vec2(c * d.x - s * d.y, s * d.x + c * d.y) / gridStep;  // grid axes: across and along the line
  vec2 f = abs(fract(p) - 0.5);
  vec2 w = fwidth(p);
  float line = max(smoothstep(0.47 - w.x, 0.47, f.x), smoothstep(0.47 - w.y, 0.47, f.y));
  return mix(color, vec3(1.0), line * 0.45 * band);
#else
  return color;
#endif
}

// How much baked shadow lies here: the near texture where it reaches, fading to the far one at its edge.
float BakedShadow() {
  if (_ShadowBakeArea.z <= 0.0 || _ShadowBakeArea.w <= 0.0) return 0.0;
  vec2 d = worldPos.xz - _ShadowBakeArea.xy;
  vec2 farUv = d / (2.0 * _ShadowBakeArea.z) + 0.5;
  if (any(lessThan(farUv, vec2(0.0))) || any(greaterThan(farUv, vec2(1.0)))) return 0.0;
  vec3 far = texture(_ShadowTextureFar, farUv).rgb;
  float shadow = max(far.r, max(far.g, far.b));
  vec2 nearUv = d / (2.0 * _ShadowBakeArea.w) + 0.5;
  float edge = max(abs(nearUv.x - 0.5), abs(nearUv.y - 0.5)) * 2.0;
  if (edge < 1.0) {
    vec3 near = texture(_ShadowTextureNear, nearUv).rgb;
    shadow = mix(max(near.r, max(near.g, near.b)), shadow, smoothstep(0.85, 1.0, edge));
  }
  return clamp(shadow, 0.0, 1.0);
}

void main() {
  vec3 albedo = vertexColor.rgb * _Color.rgb;
#ifdef _LAYER_TEXTURE
  vec4 st = _MainTex_ST == vec4(0.0) ? vec4(0.1, 0.1, 0.0, 0.0) : _MainTex_ST;
  albedo *= texture(_MainTex, worldPos.xz * st.xy + st.zw).rgb;
#endif
  vec3 n = normalize(worldNormal);
#ifdef TERRAIN_CLIFF
  // Steep faces show rock.
  albedo = mix(albedo, vec3(0.45, 0.41, 0.36), smoothstep(0.55, 0.8, 1.0 - abs(n.y)));
#endif
  // Shade under trees stays a darker ground colour, never black.
  vec3 color = albedo * Lighting(n) * (1.0 - 0.4 * BakedShadow());
  color = Grid(ShotTarget(GimmeRing(color)));
#ifdef TERRAIN_SNAPSHOT
  // Seen from straight above the whole hole: no haze, and a little more colour.
  outColor = vec4(mix(vec3(dot(color, vec3(0.299, 0.587, 0.114))), color, 1.15), 1.0);
#else
  outColor = vec4(ApplyFog(color, worldPos), 1.0);
#endif
}
#endif
