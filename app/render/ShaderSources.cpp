/*
 * Holds the GLSL text of the renderer's programs as fragments and joins them into complete
 * sources. Each stage is put together in a fixed order: the header for the current API, then an
 * optional define, then an optional shared fog snippet, then the stage's own body. The order
 * matters, because #version must come first and the bodies use uniforms and functions that the
 * snippets declare. The two stages of a program are linked through their out and in variables, so
 * a change to one of those has to be made on both sides.
 */
#include "app/render/ShaderSources.h"

#include "app/render/GlApi.h"

namespace app {
namespace {

// Every stage gets the same default precisions on ES, so uniforms shared by both stages agree;
// ES 3.0 promises highp in fragment shaders. Samplers get it too: some have no default, and
// sampler2D's lowp default may round away the low bits of an 8-bit colour.
const char* const kEsPrecision =
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n"
    "precision highp sampler2DArray;\n"
    "precision highp sampler3D;\n";

// Asks for the API on each call, so the header follows what currentGlApi() returns at that moment.
std::string prefix() { return ShaderSources::header(currentGlApi()); }

// Compiles the mesh program's painted surfaces in; without it the plain program pays nothing.
const char* const kPatterned = "#define SURFACE_PATTERNS 1\n";

// Linear fog by view depth. Depth is linear across a triangle, so the vertices compute the
// unclamped fog parameter and pixels only clamp and mix: exact, and one varying instead of a
// world position per pixel. uFog.y <= uFog.x switches fog off.
const char* const kFogVertex = R"(
uniform mat4 uView;
uniform vec2 uFog;
float fogParameter(vec3 worldPos) {
    if (uFog.y <= uFog.x) return -1.0;
    float depth = (uView * vec4(worldPos, 1.0)).z;
    return (depth - uFog.x) / (uFog.y - uFog.x);
}
)";

// The clamp gives the out-of-range parameters their meaning. With uFog (100, 300), depth 150 gives
// 0.25 and a quarter of the fog colour, depth 400 gives 1.5 and ends as pure fog, and the -1 for
// switched-off fog becomes 0 and leaves the colour alone. The mesh body also uses uFogColor, as
// the sky tint on water.
const char* const kFogFragment = R"(
uniform vec3 uFogColor;
vec3 applyFog(vec3 colour, float fogParameter) {
    return mix(colour, uFogColor, clamp(fogParameter, 0.0, 1.0));
}
)";

// A triangle covering the viewport, from the vertex id alone.
const char* const kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Locations 2 to 5 are the columns of the model matrix. uView is declared by the fog snippet,
// which therefore has to come first. Normal example: with axis scales (2, 1, 1), the normal (1, 1,
// 0) is divided to (0.25, 1, 0) and the matrix makes it (0.5, 1, 0), still square to the stretched
// face; the 1e-12 floor avoids a division by zero for a flattened axis. vShadow drops w, so
// uShadowMatrix must be free of perspective and map straight to the 0..1 range of the shadow map.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vNormal;
out vec4 vShadow;
flat out vec4 vColor;
flat out vec3 vEmission;
#ifdef SURFACE_PATTERNS
out vec3 vWorld;
flat out float vSurface;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // For translate-rotate-scale matrices, dividing by the squared axis scales gives the
    // inverse-transpose normal without a per-vertex matrix inverse.
    vec3 axisScale2 = vec3(dot(iModel0.xyz, iModel0.xyz), dot(iModel1.xyz, iModel1.xyz),
                           dot(iModel2.xyz, iModel2.xyz));
    vNormal = mat3(model) * (aNormal / max(axisScale2, vec3(1e-12)));
    // Looking the map up a little off the surface keeps lit faces from shadowing themselves.
    vec3 lifted = world.xyz + normalize(vNormal) * uShadowNormalOffset;
    vShadow.xyz = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
    // View depth is linear across a triangle; the pixels turn it into both the shadows' fade and
    // the fog, so the rasteriser sets up one value per triangle for the two.
    vShadow.w = (uView * world).z;
    vColor = iColor;
    vEmission = iEmission.rgb;
#ifdef SURFACE_PATTERNS
    vWorld = world.xyz;
    vSurface = iEmission.a;
#endif
    gl_Position = uViewProj * world;
}
)";

// Ambient light ignores shadows, sunlight and glints are scaled by visibility, and emission is
// added unshaded but still fogged. The shadow map is read only where sunlight or a glint could
// arrive. Fade example: vShadow.x of 0.9625 puts the rim at 0.925, halfway from 0.85 to 1, so a
// fully shadowed point gets visibility 0.5. A uShadowTexel of 0 or less turns shadows off.
// vSurface is rounded to an integer; other numbers, or faces turned the wrong way for their
// pattern, keep the plain colour. Window frames come out 0.16 units wide and 0.18 high.
const char* const kMeshFragment = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform vec2 uShadowFade;
uniform vec2 uFog;
in vec3 vNormal;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
out vec4 fragColor;
// Share of the sunlight that reaches this point: two filtered lookups (each a 2x2 blend of
// depth tests) two texels apart on a diagonal soften the edge over about three texels. Explicit
// level: the lookups sit in a branch, where implicit derivatives are not defined.
float sunVisibility() {
    // Shadows fade out toward the rim of the covered square, so their reach shows no line. Per
    // pixel: a ground face can be far larger than the square.
    if (uShadowTexel <= 0.0) return 1.0;
    vec2 rim = abs(vShadow.xy * 2.0 - 1.0);
    float fade = max(smoothstep(0.85, 1.0, max(rim.x, rim.y)),
                     clamp(vShadow.w * uShadowFade.x + uShadowFade.y, 0.0, 1.0));
    if (fade >= 1.0) return 1.0;
    float d = uShadowTexel * 0.9;
    float lit = textureLod(uShadowMap, vec3(vShadow.xy + vec2(-d, -d), vShadow.z), 0.0) +
                textureLod(uShadowMap, vec3(vShadow.xy + vec2(d, d), vShadow.z), 0.0);
    return mix(lit * 0.5, 1.0, fade);
}
#ifdef SURFACE_PATTERNS
uniform vec3 uEye;
uniform float uTime;
uniform sampler2D uNoise;
in vec3 vWorld;
flat in float vSurface;
float noiseAt(vec2 p) {
    return texture(uNoise, p * (1.0 / 64.0)).r;
}
#endif
void main() {
    vec3 normal = normalize(vNormal);
    vec3 albedo = vColor.rgb;
    float highlight = 0.0;
#ifdef SURFACE_PATTERNS
    int surface = int(vSurface + 0.5);
    if (surface == 1 && abs(normal.y) < 0.5) {
        // Windows: panes 1.6 wide and a floor high, in dark frames, each pane a little brighter
        // or darker than its neighbours and lighter toward its top where it mirrors the sky.
        float across = abs(normal.x) > abs(normal.z) ? vWorld.z : vWorld.x;
        vec2 cell = vec2(across / 1.6, vWorld.y / 3.0);
        vec2 inPane = fract(cell);
        float frame = max(1.0 - step(0.1, inPane.x), 1.0 - step(0.06, inPane.y));
        float tint = noiseAt(floor(cell) * 7.0) * 0.5 + 0.75;
        albedo = mix(albedo * tint * (0.8 + 0.35 * inPane.y), albedo * 0.3, frame);
    } else if (surface == 2 && normal.y > 0.5) {
        // Road: worn asphalt grain at two scales.
        float grain = noiseAt(vWorld.xz * 6.0) * 0.8 + noiseAt(vWorld.xz * 0.6) * 0.2;
        albedo *= 0.9 + 0.2 * grain;
    } else if (surface == 3 && normal.y > 0.5) {
        // Water: two drifting ripple layers tilt the normal; the sun glints off it and far water
        // takes on the colour of the sky.
        vec2 drift = vec2(uTime * 0.35, uTime * 0.2);
        vec2 p = vWorld.xz * 1.5;
        float a = noiseAt(p + drift) - noiseAt(p * 0.7 - drift.yx);
        float b = noiseAt(p.yx * 0.9 + drift * 0.8) - noiseAt(p * 1.3 + drift.yx);
        normal = normalize(vec3(a * 0.9, 1.0, b * 0.9));
        vec3 toEye = normalize(uEye - vWorld);
        float facing = max(dot(toEye, normal), 0.0);
        albedo = mix(albedo, uFogColor * 0.8, pow(1.0 - facing, 3.0) * 0.6);
        highlight = pow(max(dot(normalize(uToLight + toEye), normal), 0.0), 90.0) * 1.5;
    }
#endif
    float lambert = max(dot(normal, uToLight), 0.0);
    float visibility = lambert > 0.0 || highlight > 0.0 ? sunVisibility() : 0.0;
    vec3 lit = albedo * (uAmbient + uLightColor * lambert * visibility) + uLightColor * highlight * visibility +
               vEmission;
    float fog = uFog.y > uFog.x ? (vShadow.w - uFog.x) / (uFog.y - uFog.x) : -1.0;
    fragColor = vec4(applyFog(lit, fog), vColor.a);
}
)";

// Depth only, as the light sees it.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aWorldPosition;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * vec4(aWorldPosition, 1.0);
}
)";

// No colour is written: the depth test stores each fragment's depth by itself. The empty stage is
// there because ShaderProgram builds from both a vertex and a fragment source.
const char* const kShadowFragment = R"(
void main() {}
)";

// Sits on the far plane so, drawn after opaque geometry, only uncovered pixels are shaded.
// The far point's homogeneous coordinates are linear across the screen, so the vertices
// compute them and each pixel only normalises. Below the horizon the sky is one flat colour,
// which the clear already gave, so the renderer clips the polygon to the part above it: those
// pixels are never shaded, and with no discard the depth test can reject covered pixels early.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
uniform vec2 uCorners[8];
out vec4 vFar;
void main() {
    vec2 ndc = uCorners[gl_VertexID];
    vFar = uInverseViewProj * vec4(ndc, 1.0, 1.0);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Multiplying by the sign of w keeps the direction from flipping where w is negative. The far
// point is used as a direction from the origin, which holds only if uInverseViewProj leaves out
// the camera's position. Height example: direction.y of 0.5 gives 1 - 0.5^4 = 0.9375, nearly the
// full top colour. A cover of 0.5 puts the cloud edge at 0.5, blended from 0.38 to 0.62. Below a
// towardSun of 0.5 the glow's 12th power is under 0.0003, so skipping it leaves no visible step.
// The disc fades in between about 2.3 and 1.6 degrees from the sun's centre.
const char* const kSkyFragment = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uSun;
uniform float uCloudCover;
uniform sampler2D uNoise;
in vec4 vFar;
out vec4 fragColor;
// A tiling texture of random values, filtered: smooth noise for the price of one lookup.
float valueNoise(vec2 p) {
    return texture(uNoise, p * (1.0 / 64.0)).r;
}
void main() {
    vec3 direction = normalize(vFar.xyz * sign(vFar.w));
    // Eases out of the horizon colour, so most of the blue shows within a normal field of view
    // without a hard line at the horizon.
    float below = 1.0 - clamp(direction.y, 0.0, 1.0);
    float height = 1.0 - below * below * below * below;
    vec3 colour = mix(uSkyHorizon, uSkyTop, height);
    float towardSun = max(dot(direction, uToLight), 0.0);
    // Powers by squaring: a general pow costs a log and an exp per pixel on software GL.
    float sun2 = towardSun * towardSun;
    float sun4 = sun2 * sun2;
    float sun8 = sun4 * sun4;
    float cloud = 0.0;
    if (uCloudCover > 0.0 && direction.y > 0.05) {
        // Clouds on a flat layer overhead; they thin out toward the horizon where the layer's
        // pattern would crowd into noise.
        vec2 layer = direction.xz / max(direction.y, 0.05) * 3.0;
        float shape = valueNoise(layer) * 0.65 + valueNoise(layer * 2.7 + 3.1) * 0.35;
        // The two octaves mostly sum to 0.2..0.8, so the cover maps onto that range.
        float edge = 0.8 - uCloudCover * 0.6;
        cloud = smoothstep(edge - 0.12, edge + 0.12, shape) * smoothstep(0.05, 0.3, direction.y);
        vec3 cloudColour = mix(vec3(0.72, 0.75, 0.8), vec3(1.0), shape) * (0.55 + 0.45 * uLightColor);
        colour = mix(colour, cloudColour + uLightColor * sun8 * 0.3, cloud * 0.9);
    }
    if (uSun > 0.0 && towardSun > 0.5) {
        float sun32 = sun8 * sun8;
        sun32 *= sun32;
        float sun256 = sun32 * sun32;
        sun256 *= sun256;
        sun256 *= sun256;
        float glow = sun256 * 0.5 + sun8 * sun4 * 0.15;
        float disc = smoothstep(0.9992, 0.9996, towardSun);
        vec3 sun = mix(vec3(1.0), uLightColor, 0.25);
        colour += uLightColor * glow * (1.0 - cloud * 0.7);
        colour = mix(colour, sun, disc * (1.0 - cloud * 0.8));
    }
    fragColor = vec4(colour, 1.0);
}
)";

// Vertex ids 0 to 3 give the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order of a triangle
// strip. The offset is added in eye space, after uView, which is what keeps the square facing the
// camera. iPositionSize.w is the full width, hence the half: a size of 2 reaches 1 unit to each
// side. Fog is taken once at the centre and passed flat, so a whole billboard shares one value.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColor;
uniform mat4 uProjection;
out vec2 vCorner;
flat out float vFog;
flat out vec4 vColor;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec4 eye = uView * vec4(iPositionSize.xyz, 1.0);
    eye.xy += corner * iPositionSize.w * 0.5;
    vCorner = corner;
    vFog = fogParameter(iPositionSize.xyz);
    vColor = iColor;
    gl_Position = uProjection * eye;
}
)";

// Turns the square into a soft round spot: full strength up to 0.2 of the radius, half at 0.6 and
// nothing from 1 outward. The corners lie at about 1.41, so discarding them keeps invisible pixels
// out of the depth buffer as well as the colour buffer. The softness goes into alpha and shows
// only with blending on.
const char* const kBillboardFragment = R"(
in vec2 vCorner;
flat in float vFog;
flat in vec4 vColor;
out vec4 fragColor;
void main() {
    float softness = 1.0 - smoothstep(0.2, 1.0, length(vCorner));
    if (softness <= 0.0) discard;
    fragColor = vec4(applyFog(vColor.rgb, vFog), vColor.a * softness);
}
)";

// Positions arrive in world units, already widened towards the camera, so there is no model
// matrix. The inputs follow RibbonVertex: three floats of position, then four of colour. Unlike a
// billboard, a ribbon can stretch far in depth, so its fog and colour are interpolated between
// vertices.
const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out float vFog;
out vec4 vColor;
void main() {
    vFog = fogParameter(aPosition);
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog changes only the colour; alpha stays, so a distant ribbon blends as strongly as a near one.
const char* const kRibbonFragment = R"(
in float vFog;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(applyFog(vColor.rgb, vFog), vColor.a);
}
)";

// Maps vNdc from -1..1 to texture coordinates 0..1, so (-1, -1) at the bottom left reads (0, 0).
// The image's own alpha is ignored and uOpacity takes its place, which needs blending to have an
// effect.
const char* const kBlitFragment = R"(
uniform sampler2D uImage;
uniform float uOpacity;
in vec2 vNdc;
out vec4 fragColor;
void main() {
    vec2 uv = vNdc * 0.5 + 0.5;
    fragColor = vec4(texture(uImage, uv).rgb, uOpacity);
}
)";

}  // namespace

std::string ShaderSources::versionLine(GlApi api) {
    return api == GlApi::Es ? "#version 300 es" : "#version 330 core";
}

std::string ShaderSources::header(GlApi api) {
    // The line end is added here because versionLine() leaves it out, and a directive has to end
    // before the next text starts.
    std::string text = versionLine(api) + "\n";
    // Precision statements must follow #version and precede the first declarations that rely on
    // them, so they belong in the header.
    if (api == GlApi::Es) text += kEsPrecision;
    return text;
}

std::string ShaderSources::meshVertex() { return prefix() + kFogVertex + kMeshVertex; }
std::string ShaderSources::meshFragment() { return prefix() + kFogFragment + kMeshFragment; }
// The define has to sit after #version and before the body that tests it. Both stages need it: the
// patterned fragment stage reads vWorld and vSurface, and linking fails if the vertex stage does
// not write them.
std::string ShaderSources::patternedMeshVertex() { return prefix() + kPatterned + kFogVertex + kMeshVertex; }
std::string ShaderSources::patternedMeshFragment() {
    return prefix() + kPatterned + kFogFragment + kMeshFragment;
}
// Only depth matters here, so the fog snippets are left out.
std::string ShaderSources::shadowVertex() { return prefix() + kShadowVertex; }
std::string ShaderSources::shadowFragment() { return prefix() + kShadowFragment; }
// The sky mixes its own horizon colour and is not fogged, so neither stage takes a fog snippet.
std::string ShaderSources::skyVertex() { return prefix() + kSkyVertex; }
std::string ShaderSources::skyFragment() { return prefix() + kSkyFragment; }
std::string ShaderSources::billboardVertex() { return prefix() + kFogVertex + kBillboardVertex; }
std::string ShaderSources::billboardFragment() { return prefix() + kFogFragment + kBillboardFragment; }
std::string ShaderSources::ribbonVertex() { return prefix() + kFogVertex + kRibbonVertex; }
std::string ShaderSources::ribbonFragment() { return prefix() + kFogFragment + kRibbonFragment; }
// Pairs with blitFragment() through vNdc. It reads no vertex attributes, so a draw of three
// vertices is enough.
std::string ShaderSources::blitVertex() { return prefix() + kFullscreenVertex; }
std::string ShaderSources::blitFragment() { return prefix() + kBlitFragment; }

}  // namespace app
