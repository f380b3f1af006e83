/*
 * Holds the GLSL text for meshes, sky and overlay, as pairs of vertex and fragment stages. The
 * stages of a pair meet through their v_ variables, which must agree in name and type or the link
 * fails. The fixed attribute locations must match the vertex layout the drawing code sets up. Each
 * text starts with #version straight after the bracket, because GLSL ES 3.00 accepts nothing
 * before it, not even an empty line.
 */
#include "engine/render/internal/gles_shaders.h"

namespace bw::gles {

// The outline width is added after the model matrix, so it is in world units and does not grow
// with the object's scale; an ordinary pass needs it at 0. v_height stays in object space, which
// keeps the vertical colour blend fixed to the object as it moves or turns. v_rawUv skips the
// tiling transform, so the overlay texture ignores the main texture's scale and offset.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;

uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProjection;
uniform vec4 u_uvTransform;  // scale in xy, offset in zw
uniform float u_outlineWidth;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_rawUv;
out vec4 v_colour;
out float v_height;

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec3 n = normalize(u_normalMatrix * a_normal);
    // The outline pass draws the back of a hull pushed out along the normals.
    world.xyz += n * u_outlineWidth;
    v_world = world.xyz;
    v_normal = n;
    v_rawUv = a_uv;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_colour = a_colour;
    v_height = a_position.y;
    gl_Position = u_viewProjection * world;
}
)";

// The cosine between normal and light is moved from -1..1 to 0..1 and squared before banding. A
// side-on surface gets 0.25; with 3 bands and softness 0.1 that scales to 0.75, short of the blur
// that starts at 0.8, so its band is 0 and the key light adds no diffuse part. Blob shadows take
// the strongest, not the sum, so overlaps do not darken twice. Emission is added after them and
// stays unshaded. Outside the outline pass both textures are always sampled, so a material without
// them needs a white main and a transparent overlay bound.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;

in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_rawUv;
in vec4 v_colour;
in float v_height;

uniform vec4 u_colour;
uniform vec3 u_emission;
uniform float u_lit;
uniform float u_vertexColours;
uniform float u_useGradient;
uniform vec4 u_colour1;
uniform vec4 u_colour2;
uniform vec2 u_gradientRange;
uniform sampler2D u_mainTexture;
uniform sampler2D u_overlayTexture;
uniform float u_metallic;
uniform float u_additive;
uniform float u_outlinePass;
uniform vec4 u_outlineColour;
uniform float u_receiveShadows;

uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColour;
uniform vec3 u_ambient;
uniform float u_toonBands;
uniform float u_bandSoftness;
uniform float u_rimStrength;
uniform vec3 u_rimColour;
uniform float u_fog;
uniform vec3 u_fogColour;
uniform vec2 u_fogRange;
uniform int u_blobCount;
uniform vec4 u_blobs[16];       // position, radius
uniform vec2 u_blobParams[16];  // strength, reach

out vec4 o_colour;

// Light in a few flat bands whose edges blur by the softness.
float toon(float x) {
    float bands = max(u_toonBands, 1.0);
    float scaled = x * bands;
    float soft = clamp(u_bandSoftness * 2.0, 0.001, 1.0);
    return (floor(scaled) + smoothstep(1.0 - soft, 1.0, fract(scaled))) / bands;
}

float blobShadow() {
    float shade = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= u_blobCount) break;
        vec3 d = v_world - u_blobs[i].xyz;
        float below = -d.y;
        float reach = max(u_blobParams[i].y, 0.001);
        if (below < -0.05 || below > reach) continue;
        float r = length(d.xz) / max(u_blobs[i].w, 0.001);
        float s = (1.0 - smoothstep(0.35, 1.0, r)) * u_blobParams[i].x * (1.0 - below / reach);
        shade = max(shade, s);
    }
    return shade * u_receiveShadows;
}

vec3 fogged(vec3 c) {
    float d = length(v_world - u_cameraPosition);
    float f = u_fog * clamp((d - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
    // Added light fades out instead of towards the fog colour.
    return mix(c, u_additive > 0.5 ? vec3(0.0) : u_fogColour, f);
}

void main() {
    if (u_outlinePass > 0.5) {
        o_colour = vec4(fogged(u_outlineColour.rgb), u_outlineColour.a);
        return;
    }
    vec4 base = u_colour * texture(u_mainTexture, v_uv);
    if (u_useGradient > 0.5) {
        float t = clamp((v_height - u_gradientRange.x) / max(u_gradientRange.y - u_gradientRange.x, 0.0001), 0.0, 1.0);
        base *= mix(u_colour1, u_colour2, t);
    }
    if (u_vertexColours > 0.5) base *= v_colour;
    vec4 overlay = texture(u_overlayTexture, v_rawUv);
    base.rgb = mix(base.rgb, overlay.rgb, overlay.a);

    vec3 c = base.rgb;
    if (u_lit > 0.5) {
        vec3 n = normalize(v_normal);
        vec3 toLight = -normalize(u_lightDirection);
        vec3 toEye = normalize(u_cameraPosition - v_world);
        float wrap = clamp(dot(n, toLight) * 0.5 + 0.5, 0.0, 1.0);
        float band = toon(wrap * wrap);
        vec3 light = u_ambient + u_lightColour * band;
        float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * u_rimStrength;
        float highlight = pow(clamp(dot(reflect(-toLight, n), toEye), 0.0, 1.0), 24.0) * u_metallic;
        c = c * light + (u_rimColour * rim + u_lightColour * highlight) * (0.4 + 0.6 * band);
    }
    c *= 1.0 - blobShadow();
    c += u_emission;
    o_colour = vec4(fogged(c), base.a);
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), so a three-vertex draw needs no
// attributes. The depth is 0, the middle of the range: with depth writes on, a usual less-than
// test would then hide meshes farther away.
const char* const kSkyVertex = R"(#version 300 es
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = corner;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// Unprojecting the pixel on the near and far planes and subtracting gives its view direction
// without needing the camera position. Below the horizon the blend is complete at a direction y of
// -0.25; above it, the top colour is reached only straight up.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
out vec4 o_colour;
void main() {
    vec4 nearPoint = u_inverseViewProjection * vec4(v_ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y >= 0.0 ? mix(u_horizon, u_top, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                          : mix(u_horizon, u_bottom, smoothstep(0.0, 0.25, -dir.y));
    o_colour = vec4(c, 1.0);
}
)";

// Positions are pixels counted from the bottom left with y up: on a screen 800 wide, x = 200 lands
// at -0.5. The screen size must not be zero.
const char* const kOverlayVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture always multiplies the vertex colour, so a plain coloured shape needs a white texture
// bound.
const char* const kOverlayFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

}  // namespace bw::gles
