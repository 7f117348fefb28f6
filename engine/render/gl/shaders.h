// The renderer's GLSL programs (3.30 core; the version line is added when they are built). Colours
// arrive linear, lighting happens in linear space and each program writes sRGB, so the picture is
// gamma-correct without relying on sRGB framebuffers.
#pragma once

namespace engine::gl::shaders {

// Holds the GLSL sources for lit, skinned and depth-only meshes, UI quads and particles, with
// stages joined by matching in and out names. Both lit vertex stages hand kLitFragment the same
// five values, so a change to one must be repeated in the other two. Instance colour, emission and
// material travel flat because they are constant over a mesh. A mat4 attribute fills four
// locations, so iModel takes 3 to 6 and the normal matrix columns start at 7. kSkinning has to be
// placed ahead of both skinned vertex stages, which call skinRows and skinPoint without declaring
// them.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 iMaterial;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vMaterial;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColor = iColor;
    vEmission = iEmission;
    vMaterial = iMaterial;
    gl_Position = uViewProj * world;
}
)";

// Linear blend skinning, shared by the skinned lit and depth programs. The frame's palette holds
// three rows (a 3×4 matrix: bone's world × bind pose) per bone, all skins one after the other; an
// instance says where its bones start. The four matrices are blended first and the blend applied
// once, which costs twelve fetches a vertex whatever the weights.
inline constexpr const char* kSkinning = R"(
layout(location = 13) in uvec4 aBones;
layout(location = 14) in vec4 aWeights;
uniform samplerBuffer uPalette;
void skinRows(int base, out vec4 r0, out vec4 r1, out vec4 r2) {
    r0 = vec4(0.0); r1 = vec4(0.0); r2 = vec4(0.0);
    for (int k = 0; k < 4; ++k) {
        int at = base + 3 * int(aBones[k]);
        float w = aWeights[k];
        r0 += w * texelFetch(uPalette, at);
        r1 += w * texelFetch(uPalette, at + 1);
        r2 += w * texelFetch(uPalette, at + 2);
    }
}
vec3 skinPoint(vec4 r0, vec4 r1, vec4 r2, vec3 p) {
    vec4 h = vec4(p, 1.0);
    return vec3(dot(r0, h), dot(r1, h), dot(r2, h));
}
)";

// Bones turn and move but do not stretch unevenly, so the blended matrix turns normals too (the
// fragment shader normalises them).
inline constexpr const char* kSkinnedLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 7) in vec4 iNormal0; // w: the first bone's row in the palette
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iEmission;
layout(location = 12) in vec4 iMaterial;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmission;
flat out vec4 vMaterial;
void main() {
    vec4 r0, r1, r2;
    skinRows(int(iNormal0.w + 0.5), r0, r1, r2);
    vWorld = skinPoint(r0, r1, r2, aPosition);
    vNormal = vec3(dot(r0.xyz, aNormal), dot(r1.xyz, aNormal), dot(r2.xyz, aNormal));
    vColor = iColor;
    vEmission = iEmission;
    vMaterial = iMaterial;
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

// Uses the same skinRows and skinPoint as kSkinnedLitVertex, so the depth outline follows the lit
// pose; posing one differently would part them. The palette row arrives as a float in iNormal0.w,
// and adding 0.5 before the cut to int rounds it: 5.9999 becomes 6, not 5, which would mix rows of
// two bones. With a base of 6, bone index 2 reads rows 12, 13 and 14. The weights are not
// normalised here, so they must add up to one: a smaller sum pulls the vertex towards the world
// origin, since the translation is weighted too.
inline constexpr const char* kSkinnedDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 7) in vec4 iNormal0;
uniform mat4 uViewProj;
void main() {
    vec4 r0, r1, r2;
    skinRows(int(iNormal0.w + 0.5), r0, r1, r2);
    gl_Position = uViewProj * vec4(skinPoint(r0, r1, r2, aPosition), 1.0);
}
)";

// EXTRA_SUNS, POINT_LIGHTS and SHADOWED are defined in front of it for each set of lights.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmission;
flat in vec4 vMaterial; // specular, shininess, unlit, receives shadow
uniform vec3 uCameraPos;
uniform vec3 uSunDir;   // the main sun: the way its light travels
uniform vec3 uSunColor; // linear × intensity (zero: no sun)
uniform vec3 uExtraSunDir[3]; // more directional lights, unshadowed
uniform vec3 uExtraSunColor[3];
uniform mat4 uShadowMatrix;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams; // texel size, normal offset, fade start distance
uniform float uShadowDistance;
uniform vec3 uPointPos[8];
uniform vec4 uPointColor[8]; // linear × intensity, range
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec4 uFog; // linear rgb, density
uniform float uExposure;
out vec4 fragColor;

// The sRGB curve from three square roots (within half a percent, and far cheaper than pow on a
// software rasteriser, where this runs for every pixel).
vec3 toSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}
// Identity up to 0.8, then a soft shoulder towards 1: bright highlights keep their hue.
vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, 0.8) + over / (1.0 + 5.0 * over);
}
// Schlick's stand-in for pow(x, n) on [0, 1]: the same highlight shape for one division.
float highlight(float x, float n) { return x / (n - n * x + x); }

#if SHADOWED
float sunShadow(vec3 n, float ndl, float dist) {
    // Pushing the lookup along the normal, more at grazing light, removes acne without detaching
    // shadows from their casters the way a large depth bias would.
    vec3 p = vWorld + n * (uShadowParams.y * (1.5 - ndl));
    vec3 c = (uShadowMatrix * vec4(p, 1.0)).xyz;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    // Four bilinear comparisons on a rotated grid: a soft 4×4-texel penumbra for the price of four.
    float r = uShadowParams.x;
    float z = c.z - 0.0005;
    float lit = 0.25 * (texture(uShadowMap, vec3(c.xy + vec2(-0.4, -1.2) * r, z)) +
                        texture(uShadowMap, vec3(c.xy + vec2(1.2, -0.4) * r, z)) +
                        texture(uShadowMap, vec3(c.xy + vec2(0.4, 1.2) * r, z)) +
                        texture(uShadowMap, vec3(c.xy + vec2(-1.2, 0.4) * r, z)));
    float fade = clamp((dist - uShadowParams.z) / max(uShadowDistance - uShadowParams.z, 0.001), 0.0, 1.0);
    return mix(lit, 1.0, fade);
}
#endif

void main() {
    vec3 toCamera = uCameraPos - vWorld;
    float dist = length(toCamera);
    vec3 color = vColor.rgb;
    if (vMaterial.z < 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 v = toCamera / max(dist, 1e-4);
        float shininess = max(vMaterial.y, 1.0);
        vec3 diffuse = mix(uGround, uSky, 0.5 + 0.5 * n.y);
        vec3 specular = vec3(0.0);
        float ndl = dot(n, -uSunDir);
        if (ndl > 0.0) {
#if SHADOWED
            float shadow = (vMaterial.w > 0.5 && dist < uShadowDistance) ? sunShadow(n, ndl, dist) : 1.0;
#else
            float shadow = 1.0;
#endif
            vec3 light = uSunColor * (ndl * shadow);
            diffuse += light;
            specular += light * highlight(max(dot(n, normalize(v - uSunDir)), 0.0), shininess);
        }
        for (int i = 0; i < EXTRA_SUNS; ++i) {
            float d = max(dot(n, -uExtraSunDir[i]), 0.0);
            diffuse += uExtraSunColor[i] * d;
            specular += uExtraSunColor[i] * d * highlight(max(dot(n, normalize(v - uExtraSunDir[i])), 0.0), shininess);
        }
        // Lamps light diffusely only: their highlights are too small to see at range distances and
        // would double what each lamp costs per pixel.
        for (int i = 0; i < POINT_LIGHTS; ++i) {
            vec3 d = uPointPos[i] - vWorld;
            float d2 = dot(d, d);
            float q2 = min(d2 / (uPointColor[i].w * uPointColor[i].w), 1.0);
            float falloff = (1.0 - q2) * (1.0 - q2) / (1.0 + 4.0 * q2);
            diffuse += uPointColor[i].rgb * (max(dot(n, d), 0.0) * inversesqrt(max(d2, 1e-8)) * falloff);
        }
        // Normalised so that broad highlights are dimmer than tight ones.
        color = color * diffuse + specular * (vMaterial.x * (shininess + 8.0) / 25.0);
    }
    color += vEmission.rgb;
    float fog = 1.0 - exp(-uFog.w * dist);
    color = mix(color, uFog.rgb, fog);
    // Half a step of noise per pixel hides the 8-bit bands of smooth gradients (lamp falloff, fog).
    float dither = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
    fragColor = vec4(toSrgb(shoulder(color * uExposure)) + dither / 255.0, vColor.a);
}
)";

// Position and model matrix sit at the same locations as in kLitVertex, so an instance layout made
// for that program also feeds this one, with the normal, colour and material attributes simply not
// read. The brackets matter for cost: two matrix by vector products take 32 multiplications a
// vertex, while joining the two matrices first would take 80. The order is also that of
// kLitVertex, model first and then uViewProj; keep the two alike so that depth drawn here lines up
// with the lit surface when both get the same matrices.
inline constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (iModel * vec4(aPosition, 1.0)); }
)";

// The body is empty because depth comes from gl_Position through the fixed pipeline, without any
// shader output. It declares no inputs, so it links with kDepthVertex as well as with
// kSkinnedDepthVertex. No colour output is declared either, which leaves colour undefined if a
// colour attachment is bound with writes enabled. Nothing is discarded or written to gl_FragDepth,
// so the GPU may test depth before running it; an alpha cut-out added here would give that up and
// would need texture coordinates or alpha from both vertex stages.
inline constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Flat UI and world text: a textured, tinted quad with an optional rounded-rectangle mask
// (antialiased over one pixel) and an optional fill mask (bars, radial cooldowns).
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape; // offset from the rect centre, half size (pixels)
layout(location = 4) in vec4 aExtra; // corner radius, fill method (-1 none, 3 outline), fill amount or
                                    // outline width, fill origin
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalf;
flat out vec4 vExtra;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aShape.xy;
    vHalf = aShape.zw;
    vExtra = aExtra;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

// d is the signed distance in pixels to the rounded edge, negative inside. With half size (50, 20)
// and radius 8, the point (50, 0) gives q = (8, -12), d = 0 and coverage 0.5. An outline
// multiplies in a second ramp, so width 4 keeps d between about -4 and 0. For fill method -1,
// int(-0.5) truncates to 0, the same as a fill from the left, hence the separate test on vExtra.y.
// Local y grows downwards, so the radial fill gives 0 at the top, 0.25 at the right and 0.75 at
// the left.
inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
flat in vec2 vHalf;
flat in vec4 vExtra;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float radius = min(vExtra.x, min(vHalf.x, vHalf.y));
    vec2 q = abs(vLocal) - vHalf + radius;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - d, 0.0, 1.0);
    int method = int(vExtra.y + 0.5);
    if (method == 3) {
        coverage *= clamp(0.5 + d + vExtra.z, 0.0, 1.0); // an outline vExtra.z pixels wide
    } else if (vExtra.y >= -0.5) {
        float amount = vExtra.z;
        bool fromEnd = vExtra.w > 0.5;
        float t;
        if (method == 0) t = (vLocal.x + vHalf.x) / (2.0 * vHalf.x);        // from the left
        else if (method == 1) t = (vHalf.y - vLocal.y) / (2.0 * vHalf.y);   // from the bottom
        else t = fract(atan(vLocal.x, -vLocal.y) / 6.28318530718 + 1.0); // clockwise from the top
        if (method != 2 && fromEnd) t = 1.0 - t;
        if (t > amount) discard;
    }
    vec4 texel = texture(uTexture, vUv);
    fragColor = vec4(vColor.rgb * texel.rgb, vColor.a * texel.a * coverage);
    if (fragColor.a <= 0.0) discard;
}
)";

// Particles: camera-facing quads with a soft round falloff, coloured per particle.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;    // -1..1
layout(location = 1) in vec4 iPositionSize; // world centre, size
layout(location = 2) in vec4 iColor;     // sRGB colour, alpha
layout(location = 3) in float iRotation;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    float c = cos(iRotation), s = sin(iRotation);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = iPositionSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * (0.5 * iPositionSize.w);
    vCorner = aCorner;
    vColor = iColor;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Works on the squared radius, which spares a square root. Corners of the quad with r2 of 1 or
// more lie outside the disc and are dropped, about 21 percent of its area. Alpha falls as (1 - r2)
// squared: full at the centre, 0.5625 at half the radius (r2 = 0.25) and 0 at the rim, where the
// slope is zero too, so no edge shows. The colour goes out as it came, since iColor is already
// sRGB; running it through the toSrgb of kLitFragment would brighten it twice.
inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float soft = 1.0 - r2;
    fragColor = vec4(vColor.rgb, vColor.a * soft * soft);
}
)";

} // namespace engine::gl::shaders
