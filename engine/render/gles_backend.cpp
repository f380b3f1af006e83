/*
 * Draws a prepared frame with OpenGL ES and keeps the meshes and textures for it on the GPU, keyed
 * by resource id. Uploads fill two maps in State and drawing looks ids up there: an unknown mesh
 * is skipped, an unknown texture gives way to a plain one-pixel one. A frame is painted in a fixed
 * order: clear, sky, opaque items, transparent items, then the UI overlay. GL state carries over
 * from step to step and from frame to frame, so that order matters. The GL context must be current
 * for all of this, destruction included.
 */
#include "engine/render/gles_backend.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/base/log.h"
#include "engine/render/internal/gles_program.h"
#include "engine/render/internal/gles_shaders.h"

namespace bw {

namespace {

// One interleaved vertex is 12 floats, or 48 bytes; uploadMesh must write its values and set up
// its attributes in this same order.
constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

// The submeshes share one vertex buffer and one index buffer, each being a run within the latter,
// measured in indices and not bytes. A zero `vao` marks an entry whose GL objects are not made
// yet.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<GLsizei, GLsizei>> submeshes;  // first index, index count
    glm::vec2 heightRange{0, 1};                         // object-space y, for gradients
    int uploads = 0;
};

// Uniform locations are looked up once, so that drawing an item needs no search by name. They are
// valid only for the program they were asked from.
struct MeshUniforms {
    GLint model, normalMatrix, viewProjection, uvTransform, outlineWidth;
    GLint colour, emission, lit, vertexColours, useGradient, colour1, colour2, gradientRange;
    GLint mainTexture, overlayTexture, metallic, additive, outlinePass, outlineColour,
        receiveShadows;
    GLint cameraPosition, lightDirection, lightColour, ambient, toonBands, bandSoftness;
    GLint rimStrength, rimColour, fog, fogColour, fogRange, blobCount, blobs, blobParams;

    explicit MeshUniforms(const gles::Program& p)
        : model(p.uniform("u_model")),
          normalMatrix(p.uniform("u_normalMatrix")),
          viewProjection(p.uniform("u_viewProjection")),
          uvTransform(p.uniform("u_uvTransform")),
          outlineWidth(p.uniform("u_outlineWidth")),
          colour(p.uniform("u_colour")),
          emission(p.uniform("u_emission")),
          lit(p.uniform("u_lit")),
          vertexColours(p.uniform("u_vertexColours")),
          useGradient(p.uniform("u_useGradient")),
          colour1(p.uniform("u_colour1")),
          colour2(p.uniform("u_colour2")),
          gradientRange(p.uniform("u_gradientRange")),
          mainTexture(p.uniform("u_mainTexture")),
          overlayTexture(p.uniform("u_overlayTexture")),
          metallic(p.uniform("u_metallic")),
          additive(p.uniform("u_additive")),
          outlinePass(p.uniform("u_outlinePass")),
          outlineColour(p.uniform("u_outlineColour")),
          receiveShadows(p.uniform("u_receiveShadows")),
          cameraPosition(p.uniform("u_cameraPosition")),
          lightDirection(p.uniform("u_lightDirection")),
          lightColour(p.uniform("u_lightColour")),
          ambient(p.uniform("u_ambient")),
          toonBands(p.uniform("u_toonBands")),
          bandSoftness(p.uniform("u_bandSoftness")),
          rimStrength(p.uniform("u_rimStrength")),
          rimColour(p.uniform("u_rimColour")),
          fog(p.uniform("u_fog")),
          fogColour(p.uniform("u_fogColour")),
          fogRange(p.uniform("u_fogRange")),
          blobCount(p.uniform("u_blobCount")),
          blobs(p.uniform("u_blobs")),
          blobParams(p.uniform("u_blobParams")) {}
};

GLuint solidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    GLuint t = 0;
    const uint8_t pixel[4] = {r, g, b, a};
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // GL's default minifying filter expects mipmaps; with it, a texture of a single level would be
    // incomplete and not sample its colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

// Switches blending and depth writes together. Blended surfaces leave the depth buffer alone, so
// they cannot hide what is drawn behind them later.
void setBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Colour 0.8 at alpha 0.5 over 0.3 gives 0.8 * 0.5 + 0.3 = 0.7 when additive, and the target
    // keeps its alpha. Otherwise it gives 0.4 + 0.15 = 0.55, and alpha builds up: 0.5 over 0.5
    // makes 0.75.
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// The fallback is for an absent property only; one set to black stays black.
glm::vec4 colourOr(const Material& m, std::string_view property, const glm::vec4& fallback) {
    return m.hasColour(property) ? m.getColour(property) : fallback;
}

}  // namespace

// Owns the buffers, vertex arrays and textures, and frees them when it goes. The constructor runs
// to its end even if a program failed, so ok() has to be asked before drawing.
struct GlesBackend::State {
    gles::Program meshProgram, skyProgram, overlayProgram;
    // Must stay declared after `meshProgram`: members are built in declaration order, and the
    // locations come from the finished program.
    MeshUniforms mesh{meshProgram};
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1;
    GLint overlayScreen = -1, overlayTexture = -1;
    GLuint white = 0, clear = 0;
    GLuint emptyVao = 0, overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    std::unordered_map<ResourceId, GpuMesh> meshes;
    std::unordered_map<ResourceId, GLuint> textures;
    // Working space for uploadMesh, kept between calls to reuse its memory; nothing in it outlives
    // the upload.
    std::vector<float> scratch;
    std::vector<uint32_t> indexScratch;
    // Size of the last frame drawn, which readPixels goes by; zero until there is one.
    int width = 0, height = 0;

    State()
        : meshProgram(gles::kMeshVertex, gles::kMeshFragment, "mesh"),
          skyProgram(gles::kSkyVertex, gles::kSkyFragment, "sky"),
          overlayProgram(gles::kOverlayVertex, gles::kOverlayFragment, "overlay"),
          mesh(meshProgram) {
        skyInverse = skyProgram.uniform("u_inverseViewProjection");
        skyTop = skyProgram.uniform("u_top");
        skyHorizon = skyProgram.uniform("u_horizon");
        skyBottom = skyProgram.uniform("u_bottom");
        overlayScreen = overlayProgram.uniform("u_screenSize");
        overlayTexture = overlayProgram.uniform("u_texture");
        white = solidTexture(255, 255, 255, 255);
        clear = solidTexture(0, 0, 0, 0);
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &overlayVao);
        glGenBuffers(1, &overlayVbo);
        glGenBuffers(1, &overlayIbo);
        // The vertex array remembers the index buffer bound while it is bound, and each attribute
        // remembers the vertex buffer bound at its pointer call. So both buffers are bound first,
        // and drawOverlay only has to bind the array.
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
        const auto stride = GLsizei(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(UiVertex, colour)));
        glBindVertexArray(0);
    }

    ~State() {
        for (auto& [id, m] : meshes) freeMesh(m);
        for (auto& [id, t] : textures) glDeleteTextures(1, &t);
        glDeleteTextures(1, &white);
        glDeleteTextures(1, &clear);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &overlayVao);
        glDeleteBuffers(1, &overlayVbo);
        glDeleteBuffers(1, &overlayIbo);
    }

    static void freeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    bool ok() const { return meshProgram && skyProgram && overlayProgram; }

    // Lets an item be drawn even if its texture was never uploaded or is already released.
    GLuint textureOr(ResourceId id, GLuint fallback) const {
        auto it = textures.find(id);
        return it == textures.end() ? fallback : it->second;
    }

    // Paints over the cleared colour with the depth test off, which also stops depth writes, so
    // any geometry drawn later lands in front of it.
    void drawSky(const RenderFrame& f) {
        glUseProgram(skyProgram.id());
        // The inverse takes screen positions back into the world, so the sky can follow the
        // camera's view.
        glUniformMatrix4fv(skyInverse, 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(f.camera.viewProjection())));
        glUniform3fv(skyTop, 1, glm::value_ptr(f.lighting.skyTop));
        glUniform3fv(skyHorizon, 1, glm::value_ptr(f.lighting.skyHorizon));
        glUniform3fv(skyBottom, 1, glm::value_ptr(f.lighting.skyBottom));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        // The single triangle has no vertex data; the array is bound empty because the draw must
        // not pick up attributes left by another mesh.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    // Sets what is the same for the whole frame. Uniforms keep their values in the program, so
    // drawItem adds only those of the item, and it relies on the program staying in use.
    void setFrameUniforms(const RenderFrame& f) {
        const Lighting& l = f.lighting;
        glUseProgram(meshProgram.id());
        glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE,
                           glm::value_ptr(f.camera.viewProjection()));
        glUniform3fv(mesh.cameraPosition, 1, glm::value_ptr(f.camera.position));
        glUniform3fv(mesh.lightDirection, 1, glm::value_ptr(l.lightDirection));
        glUniform3fv(mesh.lightColour, 1, glm::value_ptr(l.lightColour));
        glUniform3fv(mesh.ambient, 1, glm::value_ptr(l.ambient));
        glUniform1f(mesh.toonBands, float(l.toonBands));
        glUniform1f(mesh.bandSoftness, l.bandSoftness);
        glUniform1f(mesh.rimStrength, l.rimStrength);
        glUniform3fv(mesh.rimColour, 1, glm::value_ptr(l.rimColour));
        glUniform1f(mesh.fog, l.fog ? 1.0f : 0.0f);
        glUniform3fv(mesh.fogColour, 1, glm::value_ptr(l.fogColour));
        glUniform2f(mesh.fogRange, l.fogStart, l.fogEnd);
        // These are texture unit numbers, not texture names; drawItem binds the main texture to
        // unit 0 and the overlay texture to unit 1.
        glUniform1i(mesh.mainTexture, 0);
        glUniform1i(mesh.overlayTexture, 1);
        // Two parallel arrays describe each blob: position and radius in one, strength and reach
        // at the same index of the other.
        std::vector<glm::vec4> blobs;
        std::vector<glm::vec2> params;
        for (const BlobShadowDraw& b : f.blobShadows) {
            blobs.emplace_back(b.position, b.radius);
            params.emplace_back(b.strength, b.reach);
        }
        // Sent even when zero, or the blobs of an earlier frame would still count.
        glUniform1i(mesh.blobCount, GLint(blobs.size()));
        if (!blobs.empty()) {
            glUniform4fv(mesh.blobs, GLsizei(blobs.size()), glm::value_ptr(blobs[0]));
            glUniform2fv(mesh.blobParams, GLsizei(params.size()), glm::value_ptr(params[0]));
        }
    }

    // Draws one submesh, and for some items a second time as an outline. An item whose mesh is not
    // uploaded, or whose submesh is past the end or empty, is passed over without an error.
    void drawItem(const DrawItem& item) {
        auto found = meshes.find(item.meshId);
        if (found == meshes.end() || item.submesh >= int(found->second.submeshes.size())) return;
        const GpuMesh& gm = found->second;
        const auto [first, count] = gm.submeshes[size_t(item.submesh)];
        if (count == 0) return;
        const Material& m = *item.material;
        setBlend(item.blend);
        if (item.twoSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        }
        glUniformMatrix4fv(mesh.model, 1, GL_FALSE, glm::value_ptr(item.model));
        // The inverse transpose keeps normals at right angles to surfaces under uneven scale:
        // where x is stretched by 2, the normal's x is halved. The shader side has to normalise if
        // it wants unit length.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        glUniformMatrix3fv(mesh.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4f(mesh.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y,
                    m.mainTextureOffset.x, m.mainTextureOffset.y);
        glUniform4fv(mesh.colour, 1, glm::value_ptr(m.colour()));
        glUniform3fv(mesh.emission, 1,
                     glm::value_ptr(glm::vec3(m.getColour(MaterialProperty::Emission))));
        glUniform1f(mesh.lit, m.shading == Shading::Lit ? 1.0f : 0.0f);
        glUniform1f(mesh.vertexColours, m.vertexColours ? 1.0f : 0.0f);
        // Either colour alone turns the gradient on; the other one is then white.
        const bool gradient =
            m.hasColour(MaterialProperty::Colour1) || m.hasColour(MaterialProperty::Colour2);
        glUniform1f(mesh.useGradient, gradient ? 1.0f : 0.0f);
        glUniform4fv(mesh.colour1, 1,
                     glm::value_ptr(colourOr(m, MaterialProperty::Colour1, glm::vec4(1))));
        glUniform4fv(mesh.colour2, 1,
                     glm::value_ptr(colourOr(m, MaterialProperty::Colour2, glm::vec4(1))));
        // The first two components of Offset1, when set, replace the mesh's own lowest and highest
        // y as the ends of the gradient.
        const glm::vec2 range = m.hasColour(MaterialProperty::Offset1)
                                    ? glm::vec2(m.getColour(MaterialProperty::Offset1))
                                    : gm.heightRange;
        glUniform2fv(mesh.gradientRange, 1, glm::value_ptr(range));
        glUniform1f(mesh.metallic, m.getFloat(MaterialProperty::Metallic));
        glUniform1f(mesh.additive, item.blend == BlendMode::Additive ? 1.0f : 0.0f);
        glUniform1f(mesh.receiveShadows, item.receiveShadows ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textureOr(item.mainTexture, white));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textureOr(item.overlayTexture, clear));
        glBindVertexArray(gm.vao);
        // The draw call wants bytes: a submesh starting at index 6 begins at byte 24.
        const void* offset = reinterpret_cast<const void*>(size_t(first) * sizeof(uint32_t));
        // Reset for each item, as an outlined item before this one leaves both values set.
        glUniform1f(mesh.outlinePass, 0.0f);
        glUniform1f(mesh.outlineWidth, 0.0f);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);

        const float outline = m.getFloat(MaterialProperty::Outline);
        // Outlines are for opaque, one-sided items only, since the pass works by choosing which
        // faces to cull.
        if (outline <= 0 || item.blend != BlendMode::Opaque || item.twoSided) return;
        // With front faces culled, only the far side of the widened shape is drawn, and the depth
        // of the first pass hides it except around the edge.
        glCullFace(GL_FRONT);
        glUniform1f(mesh.outlinePass, 1.0f);
        glUniform1f(mesh.outlineWidth, outline);
        glUniform4fv(mesh.outlineColour, 1,
                     glm::value_ptr(colourOr(m, MaterialProperty::OutlineColour,
                                             glm::vec4(0.08f, 0.08f, 0.1f, 1))));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        glCullFace(GL_BACK);
    }

    // Draws the UI batches in list order, later ones on top, as there is no depth test. All
    // vertices and indices are sent again each frame.
    void drawOverlay(const RenderFrame& f) {
        const UiDrawList& list = f.overlay;
        if (list.indices.empty()) return;
        glUseProgram(overlayProgram.id());
        glUniform2f(overlayScreen, float(f.width), float(f.height));
        glUniform1i(overlayTexture, 0);
        glBindVertexArray(overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
                     list.vertices.data(), GL_STREAM_DRAW);
        // Goes to the overlay's own index buffer, which came along with the vertex array bound
        // above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
                     list.indices.data(), GL_STREAM_DRAW);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        setBlend(BlendMode::Alpha);
        glActiveTexture(GL_TEXTURE0);
        for (size_t i = 0; i < list.batches.size(); ++i) {
            const UiDrawBatch& b = list.batches[i];
            if (b.clipped) {
                glEnable(GL_SCISSOR_TEST);
                // Rounds outwards so that partly covered pixels stay in: x from 10.4 to 20.2
                // becomes 10 to 21, a width of 11. A clip turned inside out gets size 0, because
                // GL rejects negative sizes.
                const glm::ivec2 lo = glm::floor(b.clip.min), hi = glm::ceil(b.clip.max);
                glScissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            // A batch with no entry in the texture list asks for id 0, and gets white if nothing
            // is stored under it.
            glBindTexture(
                GL_TEXTURE_2D,
                textureOr(i < f.overlayTextures.size() ? f.overlayTextures[i] : 0, white));
            glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        }
        // The scissor also limits glClear, so leaving it on would clear just part of the next
        // frame.
        glDisable(GL_SCISSOR_TEST);
    }
};

// Returns null when any of the three programs is unusable; the state made so far is then freed on
// return.
std::unique_ptr<GlesBackend> GlesBackend::create() {
    auto state = std::make_unique<State>();
    if (!state->ok()) return nullptr;
    Log::info(std::string("Renderer: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return std::unique_ptr<GlesBackend>(new GlesBackend(std::move(state)));
}

GlesBackend::GlesBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

// Defined here because deleting the state needs its full type, which this file has.
GlesBackend::~GlesBackend() = default;

// Creates or replaces the mesh under `id`. The GL objects and the attribute layout are made once;
// later uploads refill the same buffers, whatever their new size.
void GlesBackend::uploadMesh(ResourceId id, const Mesh& mesh) {
    GpuMesh& gm = state_->meshes[id];
    if (!gm.vao) {
        glGenVertexArrays(1, &gm.vao);
        glGenBuffers(1, &gm.vbo);
        glGenBuffers(1, &gm.ibo);
        glBindVertexArray(gm.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const int sizes[4] = {3, 3, 2, 4};
        size_t offset = 0;
        // The attributes start at bytes 0, 12, 24 and 32 of each vertex.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset));
            offset += size_t(sizes[a]) * sizeof(float);
        }
    }
    // Missing attributes read as an up normal, zero UVs and white.
    std::vector<float>& v = state_->scratch;
    v.clear();
    const size_t n = mesh.positions.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
        const glm::vec4 c = i < mesh.colours.size() ? mesh.colours[i] : glm::vec4(1);
        v.insert(v.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    std::vector<uint32_t>& indices = state_->indexScratch;
    indices.clear();
    gm.submeshes.clear();
    for (const auto& s : mesh.submeshes) {
        // The start is taken before the indices are appended: submeshes of 6 and 3 indices become
        // (0, 6) and (6, 3).
        gm.submeshes.emplace_back(GLsizei(indices.size()), GLsizei(s.size()));
        indices.insert(indices.end(), s.begin(), s.end());
    }
    const Bounds b = mesh.bounds();
    gm.heightRange = {b.min.y, b.max.y};
    // Meshes that change keep changing (effects, cut pieces): hint the driver after the first.
    const GLenum usage = ++gm.uploads > 1 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Binding the array brings its index buffer back, but not the vertex buffer, which is no part
    // of its state and is bound separately.
    glBindVertexArray(gm.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), usage);
    // Unbound so that a later index buffer binding cannot change this mesh's array.
    glBindVertexArray(0);
}

// An id that is not held is ignored. Once released, items naming the mesh are skipped until it is
// uploaded again.
void GlesBackend::releaseMesh(ResourceId id) {
    auto it = state_->meshes.find(id);
    if (it == state_->meshes.end()) return;
    State::freeMesh(it->second);
    state_->meshes.erase(it);
}

// Creates or replaces the texture under `id`; `pixels` must hold width * height * 4 bytes. It
// binds to whichever texture unit is active, which drawing puts right by binding its own textures.
void GlesBackend::uploadTexture(ResourceId id, const Texture& t) {
    GLuint& tex = state_->textures[id];
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels.data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t.smooth) {
        // Made from the level just sent, so this has to follow glTexImage2D on every upload.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
}

void GlesBackend::releaseTexture(ResourceId id) {
    auto it = state_->textures.find(id);
    if (it == state_->textures.end()) return;
    glDeleteTextures(1, &it->second);
    state_->textures.erase(it);
}

// Without a camera only the background colour and the overlay are drawn. Items are taken in the
// order given, with no sorting here.
void GlesBackend::drawFrame(const RenderFrame& f) {
    State& s = *state_;
    s.width = f.width;
    s.height = f.height;
    glViewport(0, 0, f.width, f.height);
    // Clearing depth obeys the depth mask, which the overlay's blending leaves off; without this
    // the old depths would survive.
    glDepthMask(GL_TRUE);
    const glm::vec4& bg = f.camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (f.hasCamera) {
        s.drawSky(f);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Outward faces wind clockwise on screen in the left-handed view.
        glFrontFace(GL_CW);
        s.setFrameUniforms(f);
        for (const DrawItem& item : f.opaque) s.drawItem(item);
        for (const DrawItem& item : f.transparent) s.drawItem(item);
        // The last transparent item may have left depth writes off.
        glDepthMask(GL_TRUE);
    }
    s.drawOverlay(f);
    glBindVertexArray(0);
}

// Reads from the framebuffer bound at the time, at the size of the last frame drawn, and gives
// nothing if no frame with a real size was drawn.
std::optional<Texture> GlesBackend::readPixels() {
    if (state_->width <= 0 || state_->height <= 0) return std::nullopt;
    Texture image;
    image.width = state_->width;
    image.height = state_->height;
    image.pixels.resize(size_t(image.width) * size_t(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, and the image keeps that order.
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

}  // namespace bw
