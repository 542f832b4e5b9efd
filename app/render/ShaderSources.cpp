#include "app/render/ShaderSources.h"

namespace app {
namespace {

const char* const kVersion = "#version 330 core\n";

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
out float vFog;
out vec3 vNormal;
out vec3 vShadow;
flat out vec4 vColor;
flat out vec3 vEmission;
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
    vShadow = (uShadowMatrix * vec4(lifted, 1.0)).xyz;
    vFog = fogParameter(world.xyz);
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProj * world;
}
)";

const char* const kMeshFragment = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in float vFog;
in vec3 vNormal;
in vec3 vShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
out vec4 fragColor;
// Share of the sunlight that reaches this point: four filtered lookups a texel apart soften the
// edge over about three texels. Fades to fully lit toward the rim of the covered square.
float sunVisibility() {
    if (uShadowTexel <= 0.0) return 1.0;
    vec2 rim = abs(vShadow.xy * 2.0 - 1.0);
    float reach = max(rim.x, rim.y);
    if (reach >= 1.0) return 1.0;
    float d = uShadowTexel * 0.75;
    float lit = texture(uShadowMap, vec3(vShadow.xy + vec2(-d, -d), vShadow.z)) +
                texture(uShadowMap, vec3(vShadow.xy + vec2(d, d), vShadow.z));
    return mix(lit * 0.5, 1.0, smoothstep(0.85, 1.0, reach));
}
void main() {
    vec3 normal = normalize(vNormal);
    float lambert = max(dot(normal, uToLight), 0.0) * sunVisibility();
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * lambert) + vEmission;
    fragColor = vec4(applyFog(lit, vFog), vColor.a);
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

const char* const kShadowFragment = R"(
void main() {}
)";

// Sits on the far plane so, drawn after opaque geometry, only uncovered pixels are shaded.
// The far point's homogeneous coordinates are linear across the screen, so the vertices
// compute them and each pixel only normalises. Below the horizon the sky is one flat colour,
// which the clear already gave: clipping at the horizon leaves those pixels alone.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProj * vec4(ndc, 1.0, 1.0);
    gl_ClipDistance[0] = vFar.y * sign(vFar.w);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uSun;
uniform float uCloudCover;
in vec4 vFar;
out vec4 fragColor;
float hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}
float valueNoise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(cell);
    float b = hash(cell + vec2(1.0, 0.0));
    float c = hash(cell + vec2(0.0, 1.0));
    float d = hash(cell + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
void main() {
    vec3 direction = normalize(vFar.xyz * sign(vFar.w));
    // Eases out of the horizon colour, so most of the blue shows within a normal field of view
    // without a hard line at the horizon.
    float below = 1.0 - clamp(direction.y, 0.0, 1.0);
    float height = 1.0 - below * below * below * below;
    vec3 colour = mix(uSkyHorizon, uSkyTop, height);
    float towardSun = max(dot(direction, uToLight), 0.0);
    float cloud = 0.0;
    if (uCloudCover > 0.0) {
        // Clouds on a flat layer overhead; they thin out toward the horizon where the layer's
        // pattern would crowd into noise.
        vec2 layer = direction.xz / max(direction.y, 0.05) * 0.9;
        float shape = valueNoise(layer) * 0.65 + valueNoise(layer * 2.7 + 3.1) * 0.35;
        // The two octaves mostly sum to 0.2..0.8, so the cover maps onto that range.
        float edge = 0.8 - uCloudCover * 0.6;
        cloud = smoothstep(edge - 0.12, edge + 0.12, shape) * smoothstep(0.03, 0.25, direction.y);
        vec3 cloudColour = mix(vec3(0.72, 0.75, 0.8), vec3(1.0), shape) * (0.55 + 0.45 * uLightColor);
        colour = mix(colour, cloudColour + uLightColor * pow(towardSun, 8.0) * 0.3, cloud * 0.9);
    }
    if (uSun > 0.0) {
        float glow = pow(towardSun, 48.0) * 0.45 + pow(towardSun, 6.0) * 0.12;
        float disc = smoothstep(0.9992, 0.9996, towardSun);
        vec3 sun = mix(vec3(1.0), uLightColor, 0.25);
        colour += uLightColor * glow * (1.0 - cloud * 0.7);
        colour = mix(colour, sun, disc * (1.0 - cloud * 0.8));
    }
    fragColor = vec4(colour, 1.0);
}
)";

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

const char* const kRibbonFragment = R"(
in float vFog;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(applyFog(vColor.rgb, vFog), vColor.a);
}
)";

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

std::string ShaderSources::meshVertex() { return std::string(kVersion) + kFogVertex + kMeshVertex; }
std::string ShaderSources::meshFragment() { return std::string(kVersion) + kFogFragment + kMeshFragment; }
std::string ShaderSources::shadowVertex() { return std::string(kVersion) + kShadowVertex; }
std::string ShaderSources::shadowFragment() { return std::string(kVersion) + kShadowFragment; }
std::string ShaderSources::skyVertex() { return std::string(kVersion) + kSkyVertex; }
std::string ShaderSources::skyFragment() { return std::string(kVersion) + kSkyFragment; }
std::string ShaderSources::billboardVertex() { return std::string(kVersion) + kFogVertex + kBillboardVertex; }
std::string ShaderSources::billboardFragment() {
    return std::string(kVersion) + kFogFragment + kBillboardFragment;
}
std::string ShaderSources::ribbonVertex() { return std::string(kVersion) + kFogVertex + kRibbonVertex; }
std::string ShaderSources::ribbonFragment() { return std::string(kVersion) + kFogFragment + kRibbonFragment; }
std::string ShaderSources::blitVertex() { return std::string(kVersion) + kFullscreenVertex; }
std::string ShaderSources::blitFragment() { return std::string(kVersion) + kBlitFragment; }

}  // namespace app
