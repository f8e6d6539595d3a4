/*
 * Draws a FramePlan with OpenGL ES 3. Render() has the plan built, then Backend::Frame() uploads
 * its buffers and draws the shadow map, the cameras and the canvases in that order, into the
 * framebuffer that was bound when the frame began, through a multisampled one if samples are asked
 * for. Rigid batches come placed in the world by the plan, while skinned ones are drawn from
 * cached mesh buffers with bones sent as uniforms. The drawing methods hand state to each other
 * through the GL context (bound vertex array, depth mask, blending, active texture unit), so their
 * order matters. A lost context is survived by replacing the whole Backend.
 */
#include "GlesRenderer.h"

#include <GLES3/gl3.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FontAtlas.h"
#include "FramePlan.h"
#include "GlesShaders.h"
#include "Mesh.h"
#include "SkinnedMeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/ui/Sprite.h"

namespace {
// The attribute pointers below take these structs as tightly packed floats: 16 + 4 + 4 for
// InstanceData, 3 + 2 + 4 for QuadVertex, 3 + 3 + 4 + 4 for PlacedVertex. A new member or padding
// stops the build here, and the attribute setup has to change with it.
static_assert(sizeof(InstanceData) == 24 * sizeof(float), "instance attributes are packed");
static_assert(sizeof(QuadVertex) == 9 * sizeof(float), "quad attributes are packed");
static_assert(sizeof(PlacedVertex) == 14 * sizeof(float), "placed attributes are packed");

// Mesh vertices as the GPU reads them: position, normal, uv; bones in a second buffer.
constexpr int meshStride = 8 * sizeof(float);
// Four bone indices, stored as floats, then their four weights.
constexpr int boneStride = 8 * sizeof(float);
constexpr const char* skinnedDefine = "#define SKINNED\n";
// A software GPU runs both sides of a branch, so the rungs' shadow lookups are two programs.
constexpr const char* softDefine = "#define SOFT_SHADOWS\n";

// Locations go to GL as plain numbers and are not looked up or bound by name, so the shaders must
// declare the same ones. The model matrix takes four locations, 5 to 8, one per column, which is
// why colour starts at 9.
enum Attribute : GLuint {
    position = 0,
    normal = 1,
    uv = 2,
    boneIndex = 3,
    boneWeight = 4,
    model0 = 5,
    colour = 9,
    shading = 10,
};

// With a buffer bound, GL reads its pointer parameters as byte offsets into that buffer.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Does not ask whether compiling worked, as that could block; a failed shader shows up as a failed
// link in Program::Check().
GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// A linked program with its uniforms looked up by name on first use. It is compiled and linked
// when made but asked whether that worked only by Check(), at the first frame: the driver (a
// browser's GPU process, with KHR_parallel_shader_compile on its own threads) compiles while the
// game goes on building its first scene, where a question at once would wait for each program.
class Program {
  public:
    Program() = default;
    // `defines` are lines of "#define NAME" that both stages see.
    Program(const char* vertex, const char* fragment, const std::string& defines, const char* what)
        : what_(what) {
        // GLSL ES accepts #version only ahead of everything else, so the defines follow it and the
        // shader sources must not carry a #version of their own.
        const std::string head = "#version 300 es\n" + defines;
        vs_ = Compile(GL_VERTEX_SHADER, head + vertex);
        fs_ = Compile(GL_FRAGMENT_SHADER, head + fragment);
        id_ = glCreateProgram();
        glAttachShader(id_, vs_);
        glAttachShader(id_, fs_);
        glLinkProgram(id_);
    }
    // After Forget() all three ids are 0 and no GL call is made here, which is how a program
    // outlives its context.
    ~Program() {
        if (id_) glDeleteProgram(id_);
        DropShaders();
    }
    // The object owns its GL ids; a copy would delete them a second time.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Whether it compiled and linked; the first call logs why not and frees the shaders.
    bool Check() {
        // The shader ids are set to 0 at the end of the first check, so a zero vs_ means the
        // answer is known and id_ alone tells it.
        if (!vs_) return id_ != 0;
        GLint linked = 0;
        glGetProgramiv(id_, GL_LINK_STATUS, &linked);
        if (!linked) {
            // The shaders' logs say why they did not compile, the program's why it did not link.
            std::string why;
            char log[2048] = {};
            for (GLuint shader : {vs_, fs_}) {
                glGetShaderInfoLog(shader, sizeof log, nullptr, log);
                why += log;
            }
            glGetProgramInfoLog(id_, sizeof log, nullptr, log);
            Log::Write(std::string("render: the ") + what_ + " program does not build: " + why +
                       log);
            glDeleteProgram(id_);
            id_ = 0;
        }
        // Once linked, the program no longer needs its shaders. GL only marks an attached shader
        // for deletion and frees it together with the program.
        DropShaders();
        return id_ != 0;
    }
    // Its context is gone, and the program with it.
    void Forget() { id_ = vs_ = fs_ = 0; }
    void Use() const { glUseProgram(id_); }
    // Caches -1 as well, which GL returns for a name the linked program does not use; glUniform
    // calls ignore that location. Setting a uniform acts on the program in use, so call Use()
    // first.
    GLint operator[](const char* name) {
        auto found = uniforms_.find(name);
        if (found != uniforms_.end()) return found->second;
        GLint location = glGetUniformLocation(id_, name);
        uniforms_.emplace(name, location);
        return location;
    }

  private:
    void DropShaders() {
        if (vs_) glDeleteShader(vs_);
        if (fs_) glDeleteShader(fs_);
        vs_ = fs_ = 0;
    }

    const char* what_ = "";
    GLuint id_ = 0, vs_ = 0, fs_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// The GL copy of one mesh. A zero `vertices` means that no buffers exist yet; the two counts are
// those of the last upload and decide whether Gpu() uploads again.
struct GpuMesh {
    GLuint vertices = 0, bones = 0, indices = 0;
    size_t vertexCount = 0, indexCount = 0;
};

// Leaves the buffer bound. For GL_ELEMENT_ARRAY_BUFFER that binding is part of the bound vertex
// array, so the caller must have the right array bound first.
void Upload(GLenum target, GLuint buffer, size_t bytes, const void* data, GLenum usage) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, usage);
}

// Leaves the new texture bound on the active unit. GL_RED pixels are stored as one byte per texel,
// anything else as RGBA.
GLuint MakeTexture(int width, int height, GLenum format, const uint8_t* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without padding. At the default alignment of 4, GL would step 8 bytes for
    // each row of a 6 texel wide one-byte image and skew it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint internal = format == GL_RED ? GL_R8 : GL_RGBA8;
    glTexImage2D(GL_TEXTURE_2D, 0, internal, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

void SetMatrix(GLint location, const Matrix4x4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]);
}

void SetColor(GLint location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}
}  // namespace

// Every GL object the renderer makes, made with it and gone with it, so that a lost context is
// got over by dropping the whole of it and making a new one.
struct GlesRenderer::Backend {
    // Borrowed from the GlesRenderer, which must keep them alive as long as the backend. The plan
    // is not const because Frame() appends to its quads for a while.
    const FontAtlas& font;
    FramePlan& plan;
    DrawStats& stats;
    // Whether every program linked: known from the first frame (Ready).
    std::optional<bool> ok;
    // The context went away with every object in it: nothing is left to delete.
    bool lost = false;

    // The lit programs with one shadow lookup and, as the rung asks, with four.
    Program mesh, skinnedMesh, softMesh, softSkinnedMesh, shadow, skinnedShadow, sky, quad;
    // Used for skinned meshes, the sky and quads. Its attribute pointers are set again for each
    // draw, unlike those of placedArray, which are set once.
    GLuint vertexArray = 0;
    // Rigid batches, placed in the world by the plan: no instancing, no per-instance attributes.
    GLuint placedArray = 0, placedBuffer = 0, placedIndices = 0;
    GLuint instanceBuffer = 0, quadBuffer = 0, quadIndices = 0;
    // How many quads quadIndices covers; it only grows.
    size_t quadCapacity = 0;
    GLuint fontTexture = 0;
    GLuint shadowTexture = 0, shadowFramebuffer = 0;
    int shadowMapSize = 0;
    // The multisampled scene, resolved into the host's framebuffer; none without samples.
    GLuint sceneFramebuffer = 0, sceneColour = 0, sceneDepth = 0;
    // What the multisampled framebuffer was made for; SceneTarget() makes another when one of
    // these differs.
    int sceneWidth = 0, sceneHeight = 0, sceneSamples = 0;
    GLenum sceneFormat = 0;
    GLint maxSamples = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    struct SpriteTexture {
        GLuint texture = 0;
        const uint8_t* pixels = nullptr;  // the buffer it was made from
        size_t bytes = 0;
    };
    std::unordered_map<const Sprite*, SpriteTexture> sprites;
    // Scratch space of TextureOf() and DrawMesh(), kept as members so that their memory is reused.
    std::vector<uint8_t> premultiplied;
    std::vector<float> boneRows;

    Backend(const FontAtlas& font, FramePlan& plan, DrawStats& stats);
    ~Backend();

    bool Ready();

    const GpuMesh& Gpu(const Mesh& mesh);
    GLuint TextureOf(const Sprite& sprite);
    void DrawMesh(const MeshBatch& batch, Program& program);
    void SetLit(Program& program, const CameraPlan& camera);
    void SizeShadowMap(int size);
    // The framebuffer the scene is drawn into: the multisampled one, or `target` without samples.
    GLuint SceneTarget(GLuint target);
    void ReleaseScene();
    void DrawShadowMap();
    void DrawSky(const CameraPlan& camera);
    void DrawCamera(const CameraPlan& camera);
    // From the frame's quad buffer, labels first and then the canvas.
    void DrawQuads(const QuadBatch& batch, const Matrix4x4& matrix, int& calls);
    void Frame();
};

// Needs a current GL context. Constructing the members starts all eight programs compiling, and
// Ready() asks for the results later.
GlesRenderer::Backend::Backend(const FontAtlas& f, FramePlan& p, DrawStats& s)
    : font(f),
      plan(p),
      stats(s),
      mesh(GlesShaders::meshVertex, GlesShaders::meshFragment, "", "mesh"),
      skinnedMesh(GlesShaders::meshVertex, GlesShaders::meshFragment, skinnedDefine,
                  "skinned mesh"),
      softMesh(GlesShaders::meshVertex, GlesShaders::meshFragment, softDefine, "soft mesh"),
      softSkinnedMesh(GlesShaders::meshVertex, GlesShaders::meshFragment,
                      std::string(skinnedDefine) + softDefine, "soft skinned mesh"),
      shadow(GlesShaders::shadowVertex, GlesShaders::shadowFragment, "", "shadow"),
      skinnedShadow(GlesShaders::shadowVertex, GlesShaders::shadowFragment, skinnedDefine,
                    "skinned shadow"),
      sky(GlesShaders::skyVertex, GlesShaders::skyFragment, "", "sky"),
      quad(GlesShaders::quadVertex, GlesShaders::quadFragment, "", "quad") {
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. It is
    // stored in the vertex array, so placedArray keeps the default 0 and reads colour and shading
    // per vertex.
    for (GLuint a = model0; a <= shading; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    glGenBuffers(1, &placedBuffer);
    glGenBuffers(1, &placedIndices);
    glGenVertexArrays(1, &placedArray);
    glBindVertexArray(placedArray);
    // glVertexAttribPointer records the buffer bound at the time of the call. Frame() can
    // therefore refill placedBuffer each frame without setting these pointers again.
    glBindBuffer(GL_ARRAY_BUFFER, placedBuffer);
    const auto placedAttribute = [](GLuint a, GLint size, size_t offset) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, size, GL_FLOAT, GL_FALSE, sizeof(PlacedVertex), Offset(offset));
    };
    placedAttribute(position, 3, offsetof(PlacedVertex, position));
    placedAttribute(normal, 3, offsetof(PlacedVertex, normal));
    placedAttribute(colour, 4, offsetof(PlacedVertex, color));
    placedAttribute(shading, 4, offsetof(PlacedVertex, shading));
    // Must happen while placedArray is bound, since the index buffer binding is stored in the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, placedIndices);
    glBindVertexArray(0);
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &quadBuffer);
    glGenBuffers(1, &quadIndices);

    // Without a font, text is not drawn and flat rects sample this white texel.
    const uint8_t white = 255;
    fontTexture = font.ok() ? MakeTexture(font.size(), font.size(), GL_RED, font.pixels().data())
                            : MakeTexture(1, 1, GL_RED, &white);

    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    glGenTextures(1, &shadowTexture);
    // Gives the texture storage, so that the framebuffer can be tested for completeness below. It
    // also leaves the texture bound, which the parameter calls that follow depend on.
    SizeShadowMap(RenderQuality{}.shadowMapSize);
    // Only level 0 exists; the default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup then returns whether the given depth is at most the stored one, and linear
    // filtering blends that answer over neighbouring texels. Depth formats cannot be filtered
    // linearly without the comparison.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    // The host's framebuffer need not be 0, and Frame() draws into whichever is bound, so the
    // binding is put back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // There is no colour attachment, so colour writing and reading are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Write("render: no shadow map on this device; drawing without shadows");
        glDeleteFramebuffers(1, &shadowFramebuffer);
        // Zero marks the device as having no shadows: DrawShadowMap() then returns at once and
        // SetLit() tells the shaders not to look the map up.
        shadowFramebuffer = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Checks the programs once and remembers the result, so a failure is logged a single time. Check()
// stands before `linked` in the && so that each program is checked, logged and rid of its shaders
// even after an earlier one failed.
bool GlesRenderer::Backend::Ready() {
    if (!ok) {
        bool linked = true;
        for (Program* p : {&mesh, &skinnedMesh, &softMesh, &softSkinnedMesh, &shadow,
                           &skinnedShadow, &sky, &quad})
            linked = p->Check() && linked;
        ok = linked;
    }
    return *ok;
}

GlesRenderer::Backend::~Backend() {
    if (lost) {
        // The Program members are destroyed after this body has run. Forgetting their ids keeps
        // those destructors from deleting names that may belong to other objects in a new context.
        for (Program* p : {&mesh, &skinnedMesh, &softMesh, &softSkinnedMesh, &shadow,
                           &skinnedShadow, &sky, &quad}) {
            p->Forget();
        }
        return;
    }
    for (auto& [mesh, gpu] : meshes) {
        const GLuint buffers[3] = {gpu.vertices, gpu.bones, gpu.indices};
        glDeleteBuffers(3, buffers);
    }
    for (auto& [sprite, made] : sprites) glDeleteTextures(1, &made.texture);
    const GLuint buffers[5] = {instanceBuffer, quadBuffer, quadIndices, placedBuffer,
                               placedIndices};
    glDeleteBuffers(5, buffers);
    const GLuint arrays[2] = {vertexArray, placedArray};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &fontTexture);
    glDeleteTextures(1, &shadowTexture);
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    ReleaseScene();
}

// When the size changes, the same texture name gets new storage, so it stays attached to
// shadowFramebuffer. Its contents are undefined until DrawShadowMap() clears them. An unchanged
// size returns without binding the texture.
void GlesRenderer::Backend::SizeShadowMap(int size) {
    if (size == shadowMapSize) return;
    shadowMapSize = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
}

// The framebuffer id stands for all three objects, which are made together. Zeroing it also keeps
// SceneTarget() from reusing them.
void GlesRenderer::Backend::ReleaseScene() {
    if (!sceneFramebuffer) return;
    glDeleteFramebuffers(1, &sceneFramebuffer);
    const GLuint buffers[2] = {sceneColour, sceneDepth};
    glDeleteRenderbuffers(2, buffers);
    sceneFramebuffer = sceneColour = sceneDepth = 0;
}

GLuint GlesRenderer::Backend::SceneTarget(GLuint target) {
    // The device's limit caps the wish: 8 samples asked for with a limit of 4 gives 4, and 0 means
    // drawing straight into `target`.
    const int samples = std::min(plan.quality.samples, static_cast<int>(maxSamples));
    // A resolve needs the target's own format: a page's canvas without alpha is RGB.
    GLint alpha = 8;
    // The default framebuffer names its colour buffer GL_BACK, while a framebuffer object has
    // attachments, hence the choice by `target`.
    if (samples > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER,
                                              target ? GL_COLOR_ATTACHMENT0 : GL_BACK,
                                              GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    }
    const GLenum format = alpha > 0 ? GL_RGBA8 : GL_RGB8;
    if (samples > 0 && sceneFramebuffer && sceneWidth == plan.width && sceneHeight == plan.height &&
        sceneSamples == samples && sceneFormat == format)
        return sceneFramebuffer;
    // Made afresh for another size or count, and given back when not needed: a multisampled
    // frame holds several times the window's pixels.
    ReleaseScene();
    if (samples <= 0) return target;
    glGenRenderbuffers(1, &sceneColour);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, plan.width, plan.height);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, plan.width,
                                     plan.height);
    glGenFramebuffers(1, &sceneFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    sceneWidth = plan.width;
    sceneHeight = plan.height;
    sceneSamples = samples;
    sceneFormat = format;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Write("render: no multisampling on this device; drawing without");
        // With no samples left, the second call releases the objects just made and returns
        // `target`. Later frames take that path directly, so the message is logged once per
        // backend.
        maxSamples = 0;
        return SceneTarget(target);
    }
    return sceneFramebuffer;
}

// Returns the mesh's buffers, filling them on first use and again when the vertex or index count
// differs from the last upload; the counts are the whole test. References into an unordered_map
// stay valid when it grows, so the result survives later calls.
const GpuMesh& GlesRenderer::Backend::Gpu(const Mesh& m) {
    GpuMesh& gpu = meshes[&m];
    if (gpu.vertices && gpu.vertexCount == m.vertices.size() && gpu.indexCount == m.indices.size())
        return gpu;
    if (!gpu.vertices) {
        glGenBuffers(1, &gpu.vertices);
        glGenBuffers(1, &gpu.bones);
        glGenBuffers(1, &gpu.indices);
    }
    gpu.vertexCount = m.vertices.size();
    gpu.indexCount = m.indices.size();
    // `computed` must live as long as the reference `normals` that may point at it. A mesh's own
    // normals and uvs are indexed by vertex, so when present they need one entry for each.
    const std::vector<Vector3> computed =
        m.normals.empty() ? SmoothNormals(m) : std::vector<Vector3>{};
    const std::vector<Vector3>& normals = m.normals.empty() ? computed : m.normals;
    std::vector<float> data;
    data.reserve(m.vertices.size() * 8);
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vector2 uv = m.uv.empty() ? Vector2(0) : m.uv[i];
        data.insert(data.end(), {m.vertices[i].x, m.vertices[i].y, m.vertices[i].z, normals[i].x,
                                 normals[i].y, normals[i].z, uv.x, uv.y});
    }
    Upload(GL_ARRAY_BUFFER, gpu.vertices, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    // A mesh without bone weights gets an empty buffer here, and DrawMesh() does not read from it.
    data.clear();
    for (const BoneWeight& w : m.boneWeights) {
        for (uint16_t b : w.boneIndex) data.push_back(static_cast<float>(b));
        data.insert(data.end(), w.weight.begin(), w.weight.end());
    }
    Upload(GL_ARRAY_BUFFER, gpu.bones, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
    // Without this the upload would replace the index buffer recorded in whichever vertex array is
    // bound, such as placedArray.
    glBindVertexArray(vertexArray);
    Upload(GL_ELEMENT_ARRAY_BUFFER, gpu.indices, m.indices.size() * sizeof(uint32_t),
           m.indices.data(), GL_STATIC_DRAW);
    return gpu;
}

// Makes the sprite's texture on first use, and again when the address or length of its pixel
// buffer has changed.
GLuint GlesRenderer::Backend::TextureOf(const Sprite& sprite) {
    SpriteTexture& made = sprites[&sprite];
    // Pictures the art draws again get a new buffer, and so a new texture.
    if (made.texture && made.pixels == sprite.pixels().data() &&
        made.bytes == sprite.pixels().size())
        return made.texture;
    if (made.texture) glDeleteTextures(1, &made.texture);
    // Premultiplied, so that filtering never bleeds the colour of clear texels into an edge.
    premultiplied = sprite.pixels();
    // Works on a copy of the RGBA bytes, leaving the sprite's own untouched. Adding 127 rounds to
    // nearest: 201 at alpha 128 is 25728 / 255, about 100.9, and (25728 + 127) / 255 gives 101.
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
        const unsigned alpha = premultiplied[i + 3];
        for (size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * alpha + 127) / 255);
    }
    made.texture = MakeTexture(static_cast<int>(sprite.size.x), static_cast<int>(sprite.size.y),
                               GL_RGBA, premultiplied.data());
    // The sprite's own buffer is remembered, not the premultiplied copy, because that is what the
    // next call compares with.
    made.pixels = sprite.pixels().data();
    made.bytes = sprite.pixels().size();
    return made.texture;
}

// Draws one batch with `program`, which must already be in use with its camera or light uniforms
// set. A batch without a skin comes from the placed buffers; a skinned one uses the cached mesh,
// its bones and the instance buffer. Expects vertexArray to be bound, and leaves it so.
void GlesRenderer::Backend::DrawMesh(const MeshBatch& batch, Program& program) {
    if (!batch.skin) {
        glBindVertexArray(placedArray);
        // The vertices are in the world already: each placement is the identity.
        for (GLuint i = 0; i < 4; ++i) {
            // placedArray leaves the four model attributes disabled, so the shader reads these
            // constants for each vertex. Column i has its 1 in row i; for i = 2 it is (0, 0, 1,
            // 0).
            Vector4 column(0);
            column[static_cast<int>(i)] = 1;
            glVertexAttrib4fv(model0 + i, &column[0]);
        }
        // firstIndex counts indices while GL wants bytes: index 300 starts at byte 1200.
        glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT,
                       Offset(static_cast<size_t>(batch.firstIndex) * sizeof(uint32_t)));
        // The skinned path, the sky and the quads enable and point attributes in the bound array.
        // Left on placedArray, they would overwrite its fixed setup.
        glBindVertexArray(vertexArray);
        return;
    }
    const GpuMesh& gpu = Gpu(*batch.mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, meshStride, Offset(0));
    glEnableVertexAttribArray(normal);
    glVertexAttribPointer(normal, 3, GL_FLOAT, GL_FALSE, meshStride, Offset(3 * sizeof(float)));
    const bool skinned = batch.skin && !batch.mesh->boneWeights.empty();
    if (skinned) {
        glBindBuffer(GL_ARRAY_BUFFER, gpu.bones);
        glEnableVertexAttribArray(boneIndex);
        glVertexAttribPointer(boneIndex, 4, GL_FLOAT, GL_FALSE, boneStride, Offset(0));
        glEnableVertexAttribArray(boneWeight);
        glVertexAttribPointer(boneWeight, 4, GL_FLOAT, GL_FALSE, boneStride,
                              Offset(4 * sizeof(float)));
    } else {
        // Enabled arrays persist in vertexArray, so those of an earlier skinned mesh must be
        // turned off for the constant weights to be read.
        glDisableVertexAttribArray(boneIndex);
        glDisableVertexAttribArray(boneWeight);
        // No weights: the skinned program keeps the vertex on the renderer's own placement.
        glVertexAttrib4f(boneWeight, 0, 0, 0, 0);
    }
    if (batch.skin) {
        const std::vector<Matrix4x4> bones = batch.skin->SkinMatrices();
        // Bones beyond the size of the shader's array are not sent.
        const size_t count = std::min<size_t>(bones.size(), GlesShaders::maxBones);
        boneRows.clear();
        for (size_t b = 0; b < count; ++b) {
            // Sends the top three rows of each matrix, since the last row of an affine one is 0,
            // 0, 0, 1. glm indexes by column first, hence [column][row]. Two bones make 24 floats,
            // uploaded as 6 vectors.
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 4; ++column)
                    boneRows.push_back(bones[b][column][row]);
            }
        }
        if (count > 0)
            glUniform4fv(program["uBones"], static_cast<GLsizei>(3 * count), boneRows.data());
        // Sent for zero bones too, because a uniform keeps its value and the previous renderer's
        // count would still apply.
        glUniform1i(program["uBoneCount"], static_cast<GLint>(count));
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // ES 3.0 draws have no first-instance parameter, so the pointers are moved instead. An
    // InstanceData is 96 bytes, so firstInstance 3 starts at byte 288.
    const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(InstanceData);
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(model0 + i);
        glVertexAttribPointer(model0 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              Offset(base + i * sizeof(Vector4)));
    }
    glEnableVertexAttribArray(colour);
    glVertexAttribPointer(colour, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, color)));
    glEnableVertexAttribArray(shading);
    glVertexAttribPointer(shading, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, shading)));
    // Bound for each draw, because DrawQuads() puts its own index buffer into this same vertex
    // array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(gpu.indexCount), GL_UNSIGNED_INT,
                            nullptr, batch.instanceCount);
}

// Puts a lit program in use and sends what is the same for all batches of one camera: matrices,
// shadow map, light, ambient and fog. DrawCamera() calls it when the program changes, not for each
// batch.
void GlesRenderer::Backend::SetLit(Program& p, const CameraPlan& camera) {
    p.Use();
    SetMatrix(p["uViewProjection"], camera.projection * camera.view);
    const LightPlan& light = plan.light;
    // Texture space of the shadow map: clip space moved to 0..1.
    const Matrix4x4 toTexture =
        glm::translate(Matrix4x4(1), Vector3(0.5f)) * glm::scale(Matrix4x4(1), Vector3(0.5f));
    // The scale applies first and the shift second, so -1 becomes -0.5 + 0.5 = 0 and 1 becomes 1,
    // for depth as well as for x and y.
    SetMatrix(p["uShadowMatrix"], toTexture * light.viewProjection);
    // A shadow texel's width in world units, taking the map as twice shadowDistance wide. With a
    // distance of 50 and 2048 texels it is about 0.049, which makes the bias about 0.073.
    const float texel = 2 * plan.quality.shadowDistance / static_cast<float>(shadowMapSize);
    glUniform1f(p["uShadowBias"], 1.5f * texel);
    glUniform1f(p["uShadowTexel"], 1.0f / static_cast<float>(shadowMapSize));
    glUniform1i(p["uShadows"], light.shadows && shadowFramebuffer ? 1 : 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glUniform1i(p["uShadowMap"], 1);
    // Unit 0 is made active again so that later texture binds, such as those in MakeTexture(), do
    // not displace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    // The direction must not be zero, as normalize divides by its length; LightPlan starts it at
    // (0, 0, 1).
    const Vector3 d = glm::normalize(light.direction);
    glUniform3f(p["uLightDirection"], d.x, d.y, d.z);
    SetColor(p["uLightColor"], light.color);
    SetColor(p["uAmbient"], plan.settings.ambientLight);
    glUniform3f(p["uCameraPosition"], camera.position.x, camera.position.y, camera.position.z);
    const RenderSettings& s = plan.settings;
    SetColor(p["uFogColor"], s.fogColor);
    // As a line in the distance, or a density (exponential fog).
    if (!s.fog) {
        // No density, and a line of 1 + 0 * distance, which is 1 everywhere.
        glUniform3f(p["uFog"], 0, 1, 0);
    } else if (s.fogMode == RenderSettings::FogMode::Linear) {
        // The lower limit avoids dividing by zero when start and end coincide, and keeps the slope
        // negative when they are swapped.
        const float span = std::max(s.fogEndDistance - s.fogStartDistance, 0.0001f);
        // The line is (end - distance) / span. A start of 10 and an end of 60 give 1.2 and -0.02,
        // so it is 1 at distance 10 and 0 at 60.
        glUniform3f(p["uFog"], 0, s.fogEndDistance / span, -1 / span);
    } else {
        glUniform3f(p["uFog"], std::max(s.fogDensity, 0.0f), 1, 0);
    }
}

// Fills the shadow map with the depth of the casters as the light sees them. Runs after
// SizeShadowMap() and before the cameras that read the map. It leaves its own framebuffer and
// viewport set, so the caller must bind the next ones.
void GlesRenderer::Backend::DrawShadowMap() {
    if (!plan.light.shadows || !shadowFramebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowMapSize, shadowMapSize);
    // glClear leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more so on steep surfaces, so that a lit
    // surface does not shadow itself. It is switched off after the loop because the scene's own
    // depth must not shift.
    glPolygonOffset(1.5f, 2.0f);
    Program* current = nullptr;
    for (const MeshBatch& batch : plan.light.casters) {
        Program& p = batch.skin ? skinnedShadow : shadow;
        if (&p != current) {
            p.Use();
            SetMatrix(p["uViewProjection"], plan.light.viewProjection);
            current = &p;
        }
        DrawMesh(batch, p);
        ++stats.shadowDrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws one batch from quadBuffer and adds one to `calls`, which lets labels count as scene calls
// and canvases as ui calls. An empty batch costs nothing. The caller must have blending enabled
// and vertexArray bound.
void GlesRenderer::Backend::DrawQuads(const QuadBatch& batch, const Matrix4x4& matrix, int& calls) {
    if (batch.quadCount == 0) return;
    quad.Use();
    // The quad program gives premultiplied colour; the framebuffer's alpha stays opaque.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    SetMatrix(quad["uMatrix"], matrix);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.sprite ? TextureOf(*batch.sprite) : fontTexture);
    glUniform1i(quad["uTexture"], 0);
    // The font atlas and the white texel hold coverage in a single red channel; a sprite holds
    // premultiplied colour.
    glUniform1i(quad["uCoverage"], batch.sprite ? 0 : 1);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    // The start is moved instead of the indices, so that the shared index buffer can begin at 0
    // for each batch. A quad takes 4 * 36 = 144 bytes, so quad 10 starts at byte 1440.
    const size_t base = static_cast<size_t>(batch.firstQuad) * 4 * sizeof(QuadVertex);
    // Turns off what skinned meshes left enabled, as their pointers refer to other buffers. Quads
    // then use locations 0 to 2 in an order of their own: position, uv, colour.
    for (GLuint a = 0; a <= shading; ++a) glDisableVertexAttribArray(a);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), Offset(base));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(base + offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          Offset(base + offsetof(QuadVertex, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT, nullptr);
    ++calls;
}

// Fills what the opaque meshes left open. It leaves the sky program in use, so the caller must
// select its own again.
void GlesRenderer::Backend::DrawSky(const CameraPlan& camera) {
    // After the opaque meshes, at the far plane: only the pixels they left are shaded.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    sky.Use();
    SetMatrix(sky["uInverseViewProjection"], glm::inverse(camera.projection * camera.view));
    glUniform3f(sky["uCameraPosition"], camera.position.x, camera.position.y, camera.position.z);
    SetColor(sky["uSkyColor"], plan.skyColor);
    SetColor(sky["uHorizonColor"], plan.settings.HorizonColor());
    const Vector3 d = glm::normalize(plan.light.direction);
    glUniform3f(sky["uSunDirection"], d.x, d.y, d.z);
    SetColor(sky["uSunColor"], plan.light.color);
    // The turn is sent as a cosine and a sine, so the shader need not work them out for each
    // pixel; 90 degrees gives about (0, 1).
    const float turn = glm::radians(plan.skyRotation);
    glUniform2f(sky["uTurn"], std::cos(turn), std::sin(turn));
    // With no arrays enabled, the vertex shader has to place the triangle's three corners by
    // itself.
    for (GLuint a = 0; a <= shading; ++a) glDisableVertexAttribArray(a);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.sceneDrawCalls;
    glDepthMask(GL_TRUE);
}

// Draws one camera over what earlier ones left in the same framebuffer: clear, opaque meshes, sky,
// transparent meshes, labels. Opaque meshes come first because their depth limits all that
// follows.
void GlesRenderer::Backend::DrawCamera(const CameraPlan& camera) {
    glViewport(0, 0, plan.width, plan.height);
    glDepthMask(GL_TRUE);
    const Color& bg = camera.background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    switch (camera.clear) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the picture of the earlier cameras but forgets their depth, so this camera's
        // objects draw over them. With Nothing the old depth stays and can still hide new objects.
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Starts empty for each camera, so the first batch sends this camera's matrices even if the
    // previous camera ended on the same program.
    Program* current = nullptr;
    auto draw = [&](const std::vector<MeshBatch>& batches) {
        for (const MeshBatch& batch : batches) {
            Program& p = plan.quality.softShadows ? (batch.skin ? softSkinnedMesh : softMesh)
                                                  : (batch.skin ? skinnedMesh : mesh);
            if (&p != current) {
                SetLit(p, camera);
                current = &p;
            }
            DrawMesh(batch, p);
            ++stats.sceneDrawCalls;
        }
    };
    draw(camera.opaque);
    if (camera.sky) {
        DrawSky(camera);
        // DrawSky() switched programs. Without this, a transparent batch with the same program as
        // the last opaque one would be drawn with the sky's.
        current = nullptr;
    }
    glEnable(GL_BLEND);
    // The framebuffer's alpha stays opaque, so a screenshot shows what the window shows.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Transparent surfaces and labels are still hidden by opaque ones, but write no depth and so
    // cannot cut out one another; the plan's back to front order makes them blend correctly.
    glDepthMask(GL_FALSE);
    draw(camera.transparent);
    DrawQuads(camera.labels, camera.projection * camera.view, stats.sceneDrawCalls);
    glDepthMask(GL_TRUE);
}

// Replays the built plan once. Buffers are filled before anything is drawn, and the shadow map is
// drawn before the cameras that sample it.
void GlesRenderer::Backend::Frame() {
    stats = {};
    GLint target = 0;
    // Read before any other framebuffer is bound: whatever the host has bound here receives the
    // finished picture.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    glBindVertexArray(vertexArray);
    // Both sides of triangles are drawn. A scissor left on by the host would cut the clears, the
    // draws and the final blit.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(plan.instances.size() * sizeof(InstanceData)),
                 plan.instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, placedBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(plan.placedVertices.size() * sizeof(PlacedVertex)),
                 plan.placedVertices.data(), GL_STREAM_DRAW);
    // The index upload goes to the buffer recorded in the bound vertex array. With vertexArray
    // bound it would overwrite the indices of a cached mesh or of the quads.
    glBindVertexArray(placedArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(plan.placedIndices.size() * sizeof(uint32_t)),
                 plan.placedIndices.data(), GL_STREAM_DRAW);
    glBindVertexArray(vertexArray);
    // The canvas and the labels share one buffer of quads: labels first.
    std::vector<QuadVertex>& quads = plan.worldQuads;
    const size_t labelQuads = quads.size() / 4;
    quads.insert(quads.end(), plan.uiQuads.begin(), plan.uiQuads.end());
    const size_t totalQuads = quads.size() / 4;
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)),
                 quads.data(), GL_STREAM_DRAW);
    // The index pattern is the same for all quads, so it is rebuilt only when more are needed, at
    // least doubling: from 100, a need of 120 makes 200 and a need of 250 makes 250. Quad 1 gets
    // 4, 5, 6, 4, 6, 7.
    if (totalQuads > quadCapacity) {
        quadCapacity = std::max(totalQuads, 2 * quadCapacity);
        std::vector<uint32_t> indices;
        indices.reserve(quadCapacity * 6);
        for (uint32_t q = 0; q < quadCapacity; ++q) {
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(4 * q + corner);
        }
        Upload(GL_ELEMENT_ARRAY_BUFFER, quadIndices, indices.size() * sizeof(uint32_t),
               indices.data(), GL_STATIC_DRAW);
    }

    SizeShadowMap(plan.quality.shadowMapSize);
    DrawShadowMap();
    const GLuint host = static_cast<GLuint>(target);
    const GLuint scene = SceneTarget(host);
    // SceneTarget() and DrawShadowMap() may have left other framebuffers bound, so the scene's is
    // bound explicitly.
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    // With no camera nothing else would clear the framebuffer, and the canvases would be drawn
    // over old contents.
    if (plan.cameras.empty()) {
        glViewport(0, 0, plan.width, plan.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPlan& camera : plan.cameras) DrawCamera(camera);

    glViewport(0, 0, plan.width, plan.height);
    // Canvases overlap by drawing order alone, later batches on top of earlier ones.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The canvas's pixels, origin bottom-left, stretched over the framebuffer.
    const Matrix4x4 screen = glm::orthoLH_NO(0.0f, plan.uiSize.x, 0.0f, plan.uiSize.y, -1e4f, 1e4f);
    // Each batch is copied so that the plan's own stays as built. With 12 label quads in front, a
    // batch starting at canvas quad 3 starts at 15.
    for (QuadBatch batch : plan.uiBatches) {
        batch.firstQuad += static_cast<int>(labelQuads);
        DrawQuads(batch, screen, stats.uiDrawCalls);
    }
    // Cuts the canvas quads off again, leaving the plan's worldQuads as they were built.
    quads.resize(labelQuads * 4);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (scene != host) {
        // Resolving a multisampled framebuffer needs equal source and target rectangles and
        // matching colour formats, which SceneTarget() arranges. The canvases are already in it,
        // so they are resolved too.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, host);
        glBlitFramebuffer(0, 0, plan.width, plan.height, 0, 0, plan.width, plan.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // Its samples are not needed after the resolve: a tiled GPU need not write them out.
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glBindFramebuffer(GL_FRAMEBUFFER, scene);
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, attachments);
        // Gives the host back the framebuffer it had bound.
        glBindFramebuffer(GL_FRAMEBUFFER, host);
    }

    // Draw calls are counted as they are made, while objects and triangles are taken from the
    // plan.
    stats.drawCalls = stats.shadowDrawCalls + stats.sceneDrawCalls + stats.uiDrawCalls;
    stats.objects = plan.stats().objects;
    stats.triangles = plan.stats().triangles;
}

GlesRenderer::GlesRenderer() : backend_(std::make_unique<Backend>(font_, plan_, stats_)) {}

// Defined here because std::unique_ptr can delete a Backend only where the type is complete.
GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::Render(Scene& scene, int width, int height, const RenderQuality& quality) {
    // After ContextLost() the first Render() makes all GL objects anew, so the new context must be
    // current by then.
    if (!backend_) backend_ = std::make_unique<Backend>(font_, plan_, stats_);
    plan_.Build(scene, width, height, &font_, quality);
    // Cleared before the early return, so a frame that cannot be drawn reports zeros and not the
    // previous frame's counts.
    stats_ = {};
    if (!backend_->Ready() || width <= 0 || height <= 0) return;
    backend_->Frame();
}

// `lost` is set before the reset so that the destructor makes no GL calls. A second call in a row
// does nothing.
void GlesRenderer::ContextLost() {
    if (!backend_) return;
    backend_->lost = true;
    backend_.reset();
}

const DrawStats& GlesRenderer::stats() const {
    return stats_;
}
