/*
 * Holds the GLSL text of the render passes and joins a shader body to the header it needs. The
 * lit, sky and line bodies carry no #version and call encodeSrgb, so a header has to go ahead of
 * them; the depth, UI and occluder texts start with their own #version and are compiled as they
 * stand. Lit, sky and line colours are worked out in linear light, fogged where fog applies, and
 * encoded last, while UI colours pass through unconverted. The two stages of a pair are tied by
 * the names and types of their in/out variables, and the buffers by the fixed attribute locations,
 * so a change to either has to be made on both sides.
 */
#include "engine/render/Shaders.h"

namespace jobsite::shaders {
namespace {

// Every pass writes sRGB-encoded bytes itself: llvmpipe's framebuffer conversion costs more
// than this curve in the shader.
const char* const kEncodeSrgb = R"(
vec3 encodeSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    // The curve's power part fitted on one square root: within a fifth of a step of 255,
    // and far cheaper here than pow's exp2 and log2.
    vec3 r = sqrt(c);
    vec3 curve = -0.03697877 + 1.44742141 * r + c * (-0.94280036 + 0.83978759 * r - 0.30818616 * c);
    return mix(c * 12.92, curve, step(vec3(0.0031308), c));
}
)";

} // namespace

// Returns a new string, so a caller that passes c_str() on must keep the result alive until the
// compile has read it. An empty defines string is fine for bodies without variants. A body with
// its own #version must not go through here, as the directive would then appear a second time,
// after other code.
std::string source(const char* body, const std::string& defines) {
    // The order matters: #version has to come before anything else, and the defines before the
    // body whose #if lines test them. The encodeSrgb text begins with a line break, so the last
    // define is closed even without one of its own.
    return std::string("#version 330 core\n") + defines + kEncodeSrgb + body;
}

// Instance attributes 3..9: model matrix (mesh size included), colour, emission + smoothness,
// and (metallic, receives shadows, texture tiling x and y). LitShaders puts the #version and
// the variant's #defines (SHADOW_MAPS, SOFT_SHADOWS, TEXTURED, HIGHLIGHT, LAMP_COUNT, LAMPS,
// ENCODE_SRGB) ahead.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProj;
uniform vec2 uNormalOffset; // metres along the normal for each map's lookup
out vec3 vWorld;
out vec3 vNormal;
#if TEXTURED
out vec2 vUv;
#endif
#if SHADOW_MAPS > 0
uniform mat4 uShadowMatrix;
out vec3 vShadow;
#endif
#if SHADOW_MAPS > 1
uniform mat4 uMovingShadowMatrix;
out vec3 vMovingShadow;
#endif
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vParams;
#if HIGHLIGHT
flat out vec2 vSpecular; // Blinn-Phong power and its normalisation, from smoothness
#endif
void main() {
#if HIGHLIGHT
    float smoothness = iEmission.w;
    float power = exp2(10.0 * smoothness + 1.0);
    vSpecular = vec2(power, (power + 8.0) / 25.0 * smoothness);
#endif
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // Without shear, M^-T n = M (n / s^2) for the column scales s.
    vec3 s2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 n = normalize(m * (aNormal / max(s2, vec3(1e-12))));
    vNormal = n;
    vWorld = world.xyz;
#if TEXTURED
    vUv = aUv * iParams.zw;
#endif
#if SHADOW_MAPS > 0
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uNormalOffset.x, 1.0)).xyz;
#endif
#if SHADOW_MAPS > 1
    vMovingShadow = (uMovingShadowMatrix * vec4(world.xyz + n * uNormalOffset.y, 1.0)).xyz;
#endif
    vColor = iColor;
    vEmission = iEmission;
    vParams = iParams;
    gl_Position = uViewProj * world;
}
)";

// Build both lit stages with the same defines, or their in/out variables stop matching. A feature
// that is off still needs its macro set to 0, since GLSL does not read an undefined name in #if as
// 0. LAMPS is pasted in as a vec3 expression and may use main's n, for example pointLamp(0, n) +
// spotLamp(1, n). Worked values: a lamp of range 10 has w = 0.01, so at 5 m the falloff is (1 -
// 0.25)^2 = 0.5625; a linear 1.0 leaves the filmic curve at about 0.75. uFogColor is mixed in
// after that curve, so it must be given as it should appear.
const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
#if TEXTURED
in vec2 vUv;
uniform sampler2D uAlbedo;
#endif
#if SHADOW_MAPS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if SHADOW_MAPS > 1
in vec3 vMovingShadow;
uniform sampler2DShadow uMovingShadowMap;
#endif
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vParams;
#if HIGHLIGHT
flat in vec2 vSpecular;
#endif
uniform vec2 uShadowTexel;   // texel size of each map, in map units
uniform vec3 uSunDirection;  // the way the light travels
uniform vec3 uSunColor;      // linear, times intensity
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
#if LAMP_COUNT > 0
uniform vec4 uLightPosition[LAMP_COUNT];  // xyz, 1 / range^2
uniform vec4 uLightColor[LAMP_COUNT];     // linear rgb times intensity, 1 / the spot's soft edge
uniform vec4 uLightDirection[LAMP_COUNT]; // spot axis, cosine of the half angle
#endif
uniform vec3 uFogColor;
uniform vec3 uFog;                // start, 1 / (end - start), on
out vec4 fragColor;

#if SHADOW_MAPS > 0
float tap(sampler2DShadow map, vec3 p, float texel) {
#if SOFT_SHADOWS
    float o = 0.75 * texel;
    float s = texture(map, p + vec3(-o, -o * 0.3, 0.0));
    s += texture(map, p + vec3(o, o * 0.3, 0.0));
    s += texture(map, p + vec3(-o * 0.3, o, 0.0));
    s += texture(map, p + vec3(o * 0.3, -o, 0.0));
    s *= 0.25;
#else
    float s = texture(map, p);
#endif
    // Beyond the map's far side nothing casts a shadow (its sides are the texture's border).
    return p.z >= 1.0 ? 1.0 : s;
}
#endif

#if LAMP_COUNT > 0
// Called with constant indices only, so each lamp is straight code.
float lampFalloff(int i, out vec3 ld) {
    vec3 d = uLightPosition[i].xyz - vWorld;
    float dist2 = dot(d, d);
    float fall = clamp(1.0 - dist2 * uLightPosition[i].w, 0.0, 1.0);
    ld = d * inversesqrt(max(dist2, 1e-8));
    return fall * fall;
}
// Diffuse only: work lamps light a lot of pixels, and a highlight per lamp per pixel costs
// llvmpipe more than it shows.
vec3 pointLamp(int i, vec3 n) {
    vec3 ld;
    float fall = lampFalloff(i, ld);
    return uLightColor[i].rgb * (max(dot(n, ld), 0.0) * fall);
}
vec3 spotLamp(int i, vec3 n) {
    vec3 ld;
    float fall = lampFalloff(i, ld);
    // smoothstep with the division done once per frame
    float t = clamp((dot(-ld, uLightDirection[i].xyz) - uLightDirection[i].w) * uLightColor[i].w,
                    0.0, 1.0);
    fall *= t * t * (3.0 - 2.0 * t);
    return uLightColor[i].rgb * (max(dot(n, ld), 0.0) * fall);
}
#endif

void main() {
    vec3 n = normalize(vNormal);
#if TEXTURED
    // Textures are stored as plain RGBA8 (llvmpipe's sRGB sampling costs several ms a frame);
    // squaring is close enough to the sRGB curve for surface detail.
    vec4 tex = texture(uAlbedo, vUv);
    tex.rgb *= tex.rgb;
#else
    const vec4 tex = vec4(1.0);
#endif
    vec3 albedo = vColor.rgb * tex.rgb;
    float metal = vParams.x;
    float smoothness = vEmission.w;
    vec3 toCamera = uCameraPosition - vWorld;
    float distance = length(toCamera);
    vec3 v = toCamera / max(distance, 1e-4);
    vec3 diffuse = albedo * (1.0 - metal);
    vec3 specularColor = mix(vec3(0.04), albedo, metal);

    float hemi = n.y * 0.5 + 0.5;
    vec3 color = diffuse * mix(uGroundAmbient, uSkyAmbient, hemi);
    // Reflected sky (or ground): what makes metal read as metal without an environment map.
    vec3 r = reflect(-v, n);
    vec3 env = mix(uGroundAmbient, uSkyAmbient * 1.6, clamp(r.y * 2.0 + 0.5, 0.0, 1.0));
    float f1 = 1.0 - max(dot(n, v), 0.0);
    float fresnel = f1 * f1 * f1 * f1 * f1;
    color += (specularColor + (1.0 - specularColor) * fresnel * 0.5) * env * smoothness;

    vec3 l = -uSunDirection;
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
#if SHADOW_MAPS > 0
    shadow = tap(uShadowMap, vShadow, uShadowTexel.x);
#if SHADOW_MAPS > 1
    shadow = min(shadow, tap(uMovingShadowMap, vMovingShadow, uShadowTexel.y));
#endif
    shadow = vParams.y > 0.5 ? shadow : 1.0;
#endif
#if HIGHLIGHT
    vec3 h = normalize(l + v);
    float highlight = pow(max(dot(n, h), 0.0), vSpecular.x) * vSpecular.y;
    color += (diffuse + specularColor * highlight) * uSunColor * (ndl * shadow);
#else
    color += diffuse * uSunColor * (ndl * shadow);
#endif

#if LAMP_COUNT > 0
    color += diffuse * (LAMPS);
#endif

    color += vEmission.rgb * tex.rgb;
    // A filmic curve keeps sunlit white from clipping; fog comes after, so distant things
    // fade to exactly the sky's horizon colour.
    color = max(color * 0.8, vec3(0.0));
    color = clamp((color * (2.51 * color + 0.03)) / (color * (2.43 * color + 0.59) + 0.14), 0.0, 1.0);
    float fog = clamp((distance - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    color = mix(color, uFogColor, fog * (2.0 - fog));
#if ENCODE_SRGB
    fragColor = vec4(encodeSrgb(color), vColor.a * tex.a);
#else
    fragColor = vec4(color, vColor.a * tex.a); // the framebuffer encodes, after blending
#endif
}
)";

// Reads the model matrix from locations 3 to 6, as the lit vertex shader does, so one instance
// layout can feed both; move them in both places together. uViewProj is whichever view the depth
// is wanted for. The matrix is applied to the position first and the view second, which costs two
// matrix-vector products instead of a full matrix product per vertex. No normal offset is added
// here: the lit shader applies it on the lookup side.
const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)";

// Depth comes from gl_Position through the fixed pipeline, so main has nothing to do. No texture
// or colour is read and nothing is discarded, so a surface's alpha has no effect on the depth it
// leaves.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// A coarse grid over the screen: colours per vertex, which costs llvmpipe far less than per
// pixel and is smooth enough for a gradient.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    vec4 far = uInverseViewProj * vec4(aNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 c;
    if (h >= 0.0) {
        c = mix(uHorizon, uTop, pow(h, 0.55));
    } else {
        c = mix(uHorizon, uGround, clamp(pow(-h, 0.35) * 1.2, 0.0, 1.0));
    }
    float sun = max(dot(dir, -uSunDirection), 0.0);
    c += uSunColor * (0.06 * pow(sun, 4.0) + 0.25 * pow(sun, 48.0));
    vColor = encodeSrgb(c);
    gl_Position = vec4(aNdc, 1.0, 1.0); // on the far plane, behind everything drawn
}
)";

// The colour arrives already encoded from the vertex stage and must not be encoded again, here or
// by the framebuffer. The vertex stage sets z equal to w, which gives depth 1.0 with the default
// depth range. That equals a depth buffer cleared to 1.0, so a GL_LESS test would reject the sky
// there, while GL_LEQUAL lets it through wherever nothing nearer was drawn.
const char* const kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Positions are already in world space, so there is no model matrix. Fog follows the lit shader's
// formula but is worked out at the ends and interpolated: with fog from 20 m to 120 m, an end 70 m
// away gets f = 0.5 and vFog = 0.75. A long segment is therefore approximate in between. One
// running from the camera out to 120 m shows 0.5 at its middle, where a per-pixel result would be
// 0.64. Setting uFog.z to 0 turns fog off.
const char* const kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uFog;
out vec4 vColor;
out float vFog;
void main() {
    float d = length(uCameraPosition - aPosition);
    float f = clamp((d - uFog.x) * uFog.y, 0.0, 1.0) * uFog.z;
    vFog = f * (2.0 - f);
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Takes linear colours and fogs them before encoding, without the lit shader's filmic curve, so a
// fully fogged line matches a fully fogged surface. Alpha is left out of the fog: a distant line
// takes the fog's colour but keeps its own opacity.
const char* const kLineFragment = R"(
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(encodeSrgb(mix(vColor.rgb, uFogColor, vFog)), vColor.a);
}
)";

// The UI's colours go out as they are: sRGB conversion is off while it draws.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaTexture != 0 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Maps positions as the UI vertex shader does: in a 1920 by 1080 viewport, (960, 270) becomes (0,
// -0.5), with y growing upwards from the bottom edge. uViewport is in the units of the positions,
// so a target of another resolution is still covered in proportion. z = -1 lies on the near plane,
// depth 0.0 by default, so 3D drawn afterwards with a less-than depth test fails there before it
// is shaded. That requires depth writes on and drawing ahead of the 3D.
const char* const kOccluderVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
uniform vec2 uViewport;
void main() {
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, -1.0, 1.0);
}
)";

// Depth does the work in this pass; the zero only gives the colour target a defined value. Nothing
// 3D fills the covered area afterwards, so the panel drawn over it has to be fully opaque or this
// black shows through.
const char* const kOccluderFragment = R"(#version 330 core
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0);
}
)";

} // namespace jobsite::shaders
