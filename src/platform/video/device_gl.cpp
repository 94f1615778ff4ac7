// The OpenGL 2.1 fixed-function device. The game's conventions are kept by converting at the
// edge: matrices go to OpenGL as they are (row-vector row-major is column-vector column-major)
// with the projection's depth moved from 0..w to -w..w, clockwise front faces, viewports
// flipped to a bottom-left origin, lights placed with the view matrix alone. The picture is
// drawn at its own pixel size (the window's 4:3 area, or what --scale asks), the game's
// 640 x 480 coordinates mapped onto it by PictureMapping, into a framebuffer without alpha
// bits (so destination alpha reads 1), and shown in the window on Present, aspect kept.
// States are applied lazily at each draw, and only those that changed.
#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/video/auto_scale.h"
#include "platform/video/dynamic_resolution.h"
#include "platform/video/device.h"
#include "platform/video/device_state.h"
#include "platform/video/picture_options.h"
#include "platform/geometry/mesh.h"
#include "platform/video/texture.h"
#include "platform/video/window.h"

namespace plat {
namespace {

// Entry points beyond OpenGL 1.1, looked up at run time.
struct GlEntryPoints {
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFERPROC FramebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSPROC CheckFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSPROC GenRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSPROC DeleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFERPROC BindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEPROC RenderbufferStorage = nullptr;
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC RenderbufferStorageMultisample = nullptr;
    PFNGLBLITFRAMEBUFFERPROC BlitFramebuffer = nullptr;
    PFNGLGENERATEMIPMAPPROC GenerateMipmap = nullptr;
    PFNGLGENBUFFERSPROC GenBuffers = nullptr;
    PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
    PFNGLBINDBUFFERPROC BindBuffer = nullptr;
    PFNGLBUFFERDATAPROC BufferData = nullptr;
    PFNGLBUFFERSUBDATAPROC BufferSubData = nullptr;
    PFNGLDRAWRANGEELEMENTSPROC DrawRangeElements = nullptr;
    // Occlusion queries, for counting fragments only (not needed to draw).
    PFNGLGENQUERIESPROC GenQueries = nullptr;
    PFNGLDELETEQUERIESPROC DeleteQueries = nullptr;
    PFNGLBEGINQUERYPROC BeginQuery = nullptr;
    PFNGLENDQUERYPROC EndQuery = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC GetQueryObjectuiv = nullptr;
    // Shaders, for the screen layers added in one pass (without them they are drawn apart).
    PFNGLCREATESHADERPROC CreateShader = nullptr;
    PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
    PFNGLCOMPILESHADERPROC CompileShader = nullptr;
    PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
    PFNGLDELETESHADERPROC DeleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
    PFNGLATTACHSHADERPROC AttachShader = nullptr;
    PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC UseProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC Uniform1i = nullptr;
    PFNGLUNIFORM4FVPROC Uniform4fv = nullptr;

    template <typename F>
    static bool Get(F* f, const char* name) {
        *f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return *f != nullptr;
    }
    bool Load() {
        return Get(&GenFramebuffers, "glGenFramebuffers") && Get(&DeleteFramebuffers, "glDeleteFramebuffers") &&
               Get(&BindFramebuffer, "glBindFramebuffer") &&
               Get(&FramebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               Get(&CheckFramebufferStatus, "glCheckFramebufferStatus") &&
               Get(&GenRenderbuffers, "glGenRenderbuffers") && Get(&DeleteRenderbuffers, "glDeleteRenderbuffers") &&
               Get(&BindRenderbuffer, "glBindRenderbuffer") && Get(&RenderbufferStorage, "glRenderbufferStorage") &&
               Get(&RenderbufferStorageMultisample, "glRenderbufferStorageMultisample") &&
               Get(&BlitFramebuffer, "glBlitFramebuffer") && Get(&GenerateMipmap, "glGenerateMipmap") &&
               Get(&GenBuffers, "glGenBuffers") && Get(&DeleteBuffers, "glDeleteBuffers") &&
               Get(&BindBuffer, "glBindBuffer") && Get(&BufferData, "glBufferData") &&
               Get(&BufferSubData, "glBufferSubData") && Get(&DrawRangeElements, "glDrawRangeElements");
    }
    bool LoadQueries() {
        return Get(&GenQueries, "glGenQueries") && Get(&DeleteQueries, "glDeleteQueries") &&
               Get(&BeginQuery, "glBeginQuery") && Get(&EndQuery, "glEndQuery") &&
               Get(&GetQueryObjectuiv, "glGetQueryObjectuiv");
    }
    bool LoadShaders() {
        return Get(&CreateShader, "glCreateShader") && Get(&ShaderSource, "glShaderSource") &&
               Get(&CompileShader, "glCompileShader") && Get(&GetShaderiv, "glGetShaderiv") &&
               Get(&DeleteShader, "glDeleteShader") && Get(&CreateProgram, "glCreateProgram") &&
               Get(&AttachShader, "glAttachShader") && Get(&LinkProgram, "glLinkProgram") &&
               Get(&GetProgramiv, "glGetProgramiv") && Get(&DeleteProgram, "glDeleteProgram") &&
               Get(&UseProgram, "glUseProgram") && Get(&GetUniformLocation, "glGetUniformLocation") &&
               Get(&Uniform1i, "glUniform1i") && Get(&Uniform4fv, "glUniform4fv");
    }
};
GlEntryPoints gl;

GLenum GlBlend(uint32_t b) {
    switch (b) {
        case BLEND_ZERO: return GL_ZERO;
        case BLEND_ONE: return GL_ONE;
        case BLEND_SRCCOLOR: return GL_SRC_COLOR;
        case BLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
        case BLEND_SRCALPHA: return GL_SRC_ALPHA;
        case BLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
        case BLEND_DESTALPHA: return GL_DST_ALPHA;
        case BLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
        case BLEND_DESTCOLOR: return GL_DST_COLOR;
        case BLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
        case 11: return GL_SRC_ALPHA_SATURATE;
        default: return GL_ONE;
    }
}

GLenum GlPrimitive(PrimitiveType t) {
    switch (t) {
        case PT_POINTLIST: return GL_POINTS;
        case PT_LINELIST: return GL_LINES;
        case PT_LINESTRIP: return GL_LINE_STRIP;
        case PT_TRIANGLELIST: return GL_TRIANGLES;
        case PT_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
        case PT_TRIANGLEFAN: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

void GlColor(GLenum pname, const Color& c, GLenum light = 0) {
    const GLfloat v[4] = {c.r, c.g, c.b, c.a};
    if (light)
        glLightfv(light, pname, v);
    else
        glMaterialfv(GL_FRONT_AND_BACK, pname, v);
}

// Mesa's renderers that draw on the CPU.
bool SoftwareRenderer() {
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!r) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(r, name)) return true;
    return false;
}

bool IsPoint(uint32_t filter) { return filter == TEXF_NONE || filter == TEXF_POINT; }

// Texture filter as OpenGL wants it, from the sampler's three filters.
void GlFilters(uint32_t minF, uint32_t magF, uint32_t mipF, bool mipmaps, GLint* glMin, GLint* glMag) {
    *glMag = IsPoint(magF) ? GL_NEAREST : GL_LINEAR;
    const bool minPoint = IsPoint(minF);
    if (!mipmaps || mipF == TEXF_NONE)
        *glMin = minPoint ? GL_NEAREST : GL_LINEAR;
    else if (mipF == TEXF_POINT)
        *glMin = minPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
    else
        *glMin = minPoint ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
}

}  // namespace

// Screen layers added in one pass: each layer's texel where the pixel lies inside its
// rectangle, times its colour, weighted by its alpha as the blend's source factor would, summed;
// the blend then adds the sum (clamped to 1 as each layer's addition would have clamped).
constexpr int kLayers = Device::kMaxScreenLayers;
const char* const kLayersVertexShader = R"(#version 120
varying vec2 at;
void main() {
    at = gl_Vertex.xy;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
)";
const char* const kLayersFragmentShader = R"(#version 120
uniform sampler2D picture;
uniform int layers;
uniform vec4 rect[4];   // x0, y0, x1, y1 in game pixels
uniform vec4 toUv[4];   // uv = at * toUv.xy + toUv.zw
uniform vec4 color[4];
varying vec2 at;
void main() {
    vec3 sum = vec3(0.0);
    for (int k = 0; k < 4; ++k) {
        if (k >= layers) break;
        // A pixel whose centre lies on an edge (the rectangle is snapped to the rasteriser's
        // grid, the centre interpolated within far less than a step of it) goes as the
        // rasteriser takes it for a quad: on the left and bottom edges in, on the others out.
        const float e = 1.0 / 1024.0;
        if (at.x >= rect[k].x - e && at.x < rect[k].z - e && at.y > rect[k].y + e && at.y <= rect[k].w + e) {
            vec4 c = texture2D(picture, at * toUv[k].xy + toUv[k].zw) * color[k];
            sum += c.rgb * c.a;
        }
    }
    gl_FragColor = vec4(sum, 1.0);
}
)";

// A layer the one-pass draw can take: an upright rectangle, its texture coordinates along its
// sides, one colour. Its rectangle and the map from game pixels to texture coordinates.
bool UprightLayer(const ScreenVertex* c, GLfloat rect[4], GLfloat toUv[4]) {
    if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x) return false;
    if (c[0].v != c[1].v || c[1].u != c[2].u || c[2].v != c[3].v || c[3].u != c[0].u) return false;
    for (int i = 1; i < 4; ++i)
        if (c[i].color != c[0].color) return false;
    const float w = c[2].x - c[0].x, h = c[2].y - c[0].y;
    if (w == 0 || h == 0) return false;
    rect[0] = std::min(c[0].x, c[2].x);
    rect[1] = std::min(c[0].y, c[2].y);
    rect[2] = std::max(c[0].x, c[2].x);
    rect[3] = std::max(c[0].y, c[2].y);
    toUv[0] = (c[2].u - c[0].u) / w;
    toUv[1] = (c[2].v - c[0].v) / h;
    toUv[2] = c[0].u - c[0].x * toUv[0];
    toUv[3] = c[0].v - c[0].y * toUv[1];
    return true;
}

// Where a vertex from memory keeps each part, by its format: the position first, then a normal,
// a colour and texture coordinates, each only when the format has it.
struct VertexLayout {
    bool normal, color, tex;
    unsigned colorAt, texAt;
    unsigned Size() const { return texAt + (tex ? 8 : 0); }
    static constexpr unsigned kNormalAt = 12;
};

VertexLayout LayoutOf(uint32_t fvf) {
    VertexLayout l{};
    l.normal = fvf & FVF_NORMAL;
    l.color = fvf & FVF_DIFFUSE;
    l.tex = (fvf & 0xF00) != 0;
    l.colorAt = l.normal ? 24 : 12;
    l.texAt = l.colorAt + (l.color ? 4 : 0);
    return l;
}

// Whether m moves points without a perspective divide.
bool Affine(const Matrix& m) { return m.m[0][3] == 0 && m.m[1][3] == 0 && m.m[2][3] == 0 && m.m[3][3] == 1; }

// A corner of a quad drawn from memory with a position, a colour and one texture.
struct LitVertex {
    float p[3];
    uint8_t color[4];
    float t[2];
};
static_assert(sizeof(LitVertex) == 24, "position, colour, texture coordinates");

// The point (x, y) of a fan quad v0 v1 v2 v3, x and y from -1 to 1 along v0 to v1 and v3 to
// v0, with what the fan's triangle holding it interpolates there: v0 v1 v2 above the diagonal
// from v0 to v2, v0 v2 v3 below it.
LitVertex QuadPoint(const LitVertex v[4], float x, float y) {
    float w[4];
    if (x + y >= 0) {
        w[0] = (1 - x) / 2, w[1] = (x + y) / 2, w[2] = (1 - y) / 2, w[3] = 0;
    } else {
        w[0] = (1 + y) / 2, w[1] = 0, w[2] = (1 + x) / 2, w[3] = -(x + y) / 2;
    }
    LitVertex r{};
    float c[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) r.p[k] += v[i].p[k] * w[i];
        for (int k = 0; k < 2; ++k) r.t[k] += v[i].t[k] * w[i];
        for (int k = 0; k < 4; ++k) c[k] += float(v[i].color[k]) * w[i];
    }
    for (int k = 0; k < 4; ++k) r.color[k] = uint8_t(std::lround(std::min(255.0f, std::max(0.0f, c[k]))));
    return r;
}

// The lit octagon of a fan quad as a list of 8 triangles: two fans from the ends of the quad's
// own diagonal, each inside one of its triangles, so every fragment drawn is shaded as before.
// False when the quad's texture coordinates are no parallelogram (the area means nothing there).
bool LitOctagon(const LitVertex v[4], const QuadLitArea& area, LitVertex out[24]) {
    for (int k = 0; k < 2; ++k)
        if (std::fabs(v[0].t[k] + v[2].t[k] - v[1].t[k] - v[3].t[k]) > 1e-5f) return false;
    const float e = std::min(1.0f, area.side), c = std::min(2 * e, area.corner), k = c - e;
    const LitVertex p[10] = {QuadPoint(v, -c / 2, c / 2), QuadPoint(v, -k, e), QuadPoint(v, k, e),
                             QuadPoint(v, e, k),          QuadPoint(v, e, -k), QuadPoint(v, c / 2, -c / 2),
                             QuadPoint(v, k, -e),         QuadPoint(v, -k, -e), QuadPoint(v, -e, -k),
                             QuadPoint(v, -e, k)};
    static constexpr int kFans[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5, 5, 6, 7, 5, 7, 8, 5, 8, 9, 5, 9, 0};
    for (int i = 0; i < 24; ++i) out[i] = p[kFans[i]];
    return true;
}

class GlDevice final : public Device {
public:
    bool Init();
    ~GlDevice() override;

    void Clear(uint32_t flags, uint32_t argb, float z) override;
    void BeginScene() override {}
    void EndScene() override { FlushPending(); }
    DeviceStatus Present() override;
    DeviceStatus TestCooperativeLevel() override { return DeviceStatus::Ok; }
    bool Reset() override {
        FlushPending();
        s_.SetDefaults();
        projDirty_ = modelViewDirty_ = lightsDirty_ = materialDirty_ = true;
        return true;
    }

    // Every change of state but the world transform draws the pending glows first.
    void SetRenderState(RenderState state, uint32_t value) override {
        FlushGlows();
        s_.SetRenderState(state, value);
    }
    uint32_t GetRenderState(RenderState state) const override { return s_.GetRenderState(state); }
    void SetTextureStageState(int stage, TextureStageState state, uint32_t value) override {
        FlushGlows();
        s_.SetStageState(stage, state, value);
    }
    uint32_t GetTextureStageState(int stage, TextureStageState state) const override {
        return s_.GetStageState(stage, state);
    }
    void SetSamplerState(int sampler, SamplerState state, uint32_t value) override {
        FlushGlows();
        s_.SetSamplerState(sampler, state, value);
    }
    uint32_t GetSamplerState(int sampler, SamplerState state) const override {
        return s_.GetSamplerState(sampler, state);
    }
    void SetTransform(TransformState state, const Matrix& m) override {
        if (state != TS_WORLD) FlushGlows();
        if (!s_.SetTransform(state, m)) return;
        switch (state) {
            case TS_WORLD: modelViewDirty_ = true; break;
            case TS_VIEW: modelViewDirty_ = lightsDirty_ = true; break;
            case TS_PROJECTION: projDirty_ = true; break;
        }
    }
    Matrix GetTransform(TransformState state) const override { return s_.GetTransform(state); }
    void SetViewport(const Viewport& vp) override {
        FlushPending();
        s_.viewport = vp;
        if (map_.Wide()) projDirty_ = true;  // the view widens in the whole-screen viewport only
    }
    Viewport GetViewport() const override { return s_.viewport; }
    void KeepToGameScreen(bool on) override {
        FlushPending();
        s_.keepToGameScreen = on;
    }
    void SetMaterial(const Material& m) override {
        FlushGlows();
        s_.material = m;
        materialDirty_ = true;
    }
    Material GetMaterial() const override { return s_.material; }
    void SetLight(int index, const Light& light) override {
        FlushGlows();
        if (s_.SetLight(index, light)) lightsDirty_ = true;
    }
    Light GetLight(int index) const override { return s_.GetLight(index); }
    void LightEnable(int index, bool enable) override {
        FlushGlows();
        if (s_.LightEnable(index, enable)) lightsDirty_ = true;
    }
    bool GetLightEnable(int index) const override { return s_.GetLightEnable(index); }
    void SetTexture(int stage, Texture* texture) override {
        FlushGlows();
        s_.SetTexture(stage, texture);
    }
    Texture* GetTexture(int stage) const override { return s_.GetTexture(stage); }
    void SetFVF(uint32_t fvf) override {
        FlushGlows();
        s_.fvf = fvf;
    }
    uint32_t GetFVF() const override { return s_.fvf; }
    void SetQuadLitArea(const QuadLitArea& area) override {
        FlushGlows();
        s_.quadLit = area;
    }
    QuadLitArea GetQuadLitArea() const override { return s_.quadLit; }

    void DrawPrimitiveUP(PrimitiveType type, unsigned primitiveCount, const void* vertices,
                         unsigned stride) override;
    void DrawMeshSubset(Mesh& mesh, unsigned subset) override;
    void DrawScreenQuad(Texture* texture, const ScreenVertex* corners, bool deviceBlend) override;
    void DrawScreenLayers(Texture* texture, const ScreenVertex* corners, int layers) override;

    void ForgetTexture(Texture* texture) override;
    void ForgetMesh(Mesh* mesh) override;
    PictureMapping Mapping() const override { return map_; }
    std::vector<uint32_t> ReadBackBuffer() override;
    unsigned DrawCallCount() const override { return drawCalls_; }
    void CountFragments(bool on) override;
    const std::vector<FragmentSum>& FragmentSums() const override { return fragmentSums_; }
    void Finish() override {
        FlushPending();
        glFinish();
    }

private:
    // A mesh as uploaded: each subset gets a block of vertices of its own (corners shared
    // between subsets are copied), so that drawing a subset transforms only its vertices.
    struct MeshBuffers {
        Mesh* mesh = nullptr;
        GLuint vbo = 0, ibo = 0;
        size_t indexCount = 0;              // of the mesh when the layout was made
        size_t vertexCount = 0;
        std::vector<uint32_t> sourceVertex;  // uploaded vertex -> mesh vertex
        std::vector<uint32_t> firstVertex;   // by subset, into the uploaded vertices
        std::vector<uint32_t> lastVertex;
    };
    // What OpenGL holds now, so that only changes are sent.
    struct Applied {
        int depthTest = -1, depthMask = -1, blend = -1, cull = -1, lighting = -1, normalize = -1;
        int texture2D = -1, colorMaterial = -1;
        GLenum src = 0, dst = 0, cullFace = 0;
        GLuint texture = ~0u, arrayBuffer = ~0u, elementBuffer = ~0u;
        int normalArray = -1, colorArray = -1, texCoordArray = -1;
        bool whiteColor = false, zeroNormal = false;
        Viewport viewport{~0u, ~0u, 0, 0, -1, -1};
        bool keepToGameScreen = false;
        GLenum matrixMode = 0;
    };

    DeviceState s_;
    Applied a_;
    bool projDirty_ = true, modelViewDirty_ = true, lightsDirty_ = true, materialDirty_ = true;
    bool bgraColors_ = false;
    // The picture: drawn into fbo_ (multisampled when samples_ > 0, then resolved into
    // resolveFbo_ for showing and reading).
    PictureMapping map_;
    int samples_ = 0;
    GLuint fbo_ = 0, colorBuffer_ = 0, depthBuffer_ = 0, resolveFbo_ = 0, resolveColor_ = 0;
    bool software_ = false;
    GLint maxSamples_ = 0, maxSize_ = 0;
    AutoScale autoScale_;
    float autoNative_ = 0;  // the window's own scale autoScale_ was set up for
    // This frame's share of the picture's width and height: below 1 it is drawn into the
    // lower left of fbo_ at that size and enlarged onto the window (DynamicResolution).
    DynamicResolution dynamic_;
    float factor_ = 1.0f;
    GLuint enlargedFbo_ = 0, enlargedColor_ = 0;  // a reduced frame enlarged, for reading back
    uint64_t frameStart_ = 0;
    bool frameBegun_ = false;
    // A window exactly the picture's size with depth and no alpha bits is drawn into
    // directly: copying the off-screen picture over costs a software renderer a millisecond
    // and a half a frame at 640 x 480. Any other size gets the off-screen picture, scaled.
    bool windowFits_ = false;
    bool drawingToWindow_ = false;
    unsigned drawCalls_ = 0;
    SDL_Window* window_ = nullptr;
    GLuint fragmentQuery_ = 0;  // while counting fragments
    // The one-pass screen layers' program: 0 not made yet, -1 not to be had.
    int layersProgramState_ = 0;
    GLuint layersProgram_ = 0;
    GLint layersCount_ = -1, layersRect_ = -1, layersToUv_ = -1, layersColor_ = -1;
    std::vector<FragmentSum> fragmentSums_;

    std::vector<Texture*> textures_;       // every texture uploaded here
    // by GL name: the filters and wrap mode it was given
    std::vector<GLint> textureMin_, textureMag_, textureWrap_;
    std::vector<uint8_t> textureOpaque_;  // every texel's alpha is 1
    std::vector<MeshBuffers> meshes_;      // Mesh::deviceHandle - 1
    std::vector<uint32_t> freeMeshSlots_;
    std::vector<uint8_t> scratch_;         // vertices with colours swizzled, when needed
    std::vector<MeshVertex> meshStaging_;  // a mesh's vertices in upload order
    std::vector<uint32_t> indexStaging_, vertexStamp_;

    // The most quads held back before they are drawn, of either kind below.
    static constexpr size_t kHeldQuads = 512;

    // The pending glows: effect quads drawn one by one in the same state, each under its own
    // world transform, put through it here (triangles in world space, drawn under the view
    // alone) so that a burst of them costs one draw instead of hundreds.
    std::vector<LitVertex> glows_;

    // The pending overlay quads and what they share.
    std::vector<ScreenVertex> quads_;
    Texture* quadTexture_ = nullptr;
    uint32_t quadSrc_ = 0, quadDst_ = 0, quadMin_ = 0, quadMag_ = 0;

    void Enable(GLenum cap, int* applied, bool on) {
        if (*applied == int(on)) return;
        if (on)
            glEnable(cap);
        else
            glDisable(cap);
        *applied = on;
    }
    void ClientArray(GLenum array, int* applied, bool on) {
        if (*applied == int(on)) return;
        if (on)
            glEnableClientState(array);
        else
            glDisableClientState(array);
        *applied = on;
    }
    void DepthMask(bool on) {
        if (a_.depthMask == int(on)) return;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
        a_.depthMask = on;
    }
    void BlendFunc(GLenum src, GLenum dst) {
        if (a_.src == src && a_.dst == dst) return;
        glBlendFunc(src, dst);
        a_.src = src;
        a_.dst = dst;
    }
    void MatrixMode(GLenum mode) {
        if (a_.matrixMode == mode) return;
        glMatrixMode(mode);
        a_.matrixMode = mode;
    }
    void ArrayBuffer(GLuint b) {
        if (a_.arrayBuffer == b) return;
        gl.BindBuffer(GL_ARRAY_BUFFER, b);
        a_.arrayBuffer = b;
    }
    void ElementBuffer(GLuint b) {
        if (a_.elementBuffer == b) return;
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b);
        a_.elementBuffer = b;
    }
    void WhiteColor() {
        if (a_.whiteColor) return;
        glColor4f(1, 1, 1, 1);
        a_.whiteColor = true;
    }

    void ApplyViewport();
    void WidenProjection(Matrix* projection) const;
    PixelRect PictureAreaOf(int windowWidth, int windowHeight) const;
    void Apply3D(bool vertexColor, bool vertexNormal, bool texCoords);
    bool BlendIsNoOp(bool vertexColor, bool texCoords);
    void ApplyLights();
    void BindTexture(Texture* t, uint32_t minF, uint32_t magF, uint32_t mipF, GLint wrap);
    GLuint Upload(Texture* t);
    static void DropCpuCopy(Texture* t);
    void TakeBackPixels(Texture* t);
    MeshBuffers* Buffers(Mesh& mesh);
    float PictureScale(int windowWidth, int windowHeight);
    int Samples(const PictureMapping& m) const;
    bool MakeTarget(int width, int height, int samples);
    void DeleteTarget();
    GLuint ResolvedPicture();
    void FrameTime();
    void ChooseDrawTarget();
    void DrawVertices(PrimitiveType type, unsigned count, const void* vertices, unsigned stride);
    void FlushQuads();
    void FlushGlows();
    void FlushPending() {
        FlushQuads();
        FlushGlows();
    }
    bool ApplyScreenQuadState(Texture* t, uint32_t src, uint32_t dst, uint32_t minF, uint32_t magF);
    void DrawQuadArrays(const ScreenVertex* quads, size_t vertices, const char* kind, Texture* t);
    bool LayersProgram();
    void BeginCount() {
        if (fragmentQuery_) gl.BeginQuery(GL_SAMPLES_PASSED, fragmentQuery_);
    }
    void EndCount(const char* kind, const Texture* t);
    // Picture pixels to the pixels this frame is drawn in.
    int Reduced(int v) const { return factor_ == 1.0f ? v : int(std::lround(float(v) * factor_)); }
    bool ChooseFactor();
    void SizePoints();
    GLuint EnlargedPicture();
};

bool GlDevice::Init() {
    window_ = static_cast<SDL_Window*>(NativeWindowHandle());
    if (!window_ || !SDL_GL_GetCurrentContext()) {
        std::fprintf(stderr, "pomelane: no OpenGL context to draw with\n");
        return false;
    }
    if (!gl.Load()) {
        std::fprintf(stderr, "pomelane: OpenGL lacks framebuffer objects or buffers\n");
        return false;
    }
    bgraColors_ = SDL_GL_ExtensionSupported("GL_ARB_vertex_array_bgra") ||
                  SDL_GL_ExtensionSupported("GL_EXT_vertex_array_bgra");

    software_ = SoftwareRenderer();
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    GLint viewportMax[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportMax);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize_);
    maxSize_ = std::min({maxSize_, viewportMax[0], viewportMax[1]});
    if (!MakeTarget(kGameWidth, kGameHeight, 0)) {
        std::fprintf(stderr, "pomelane: cannot make the 640 x 480 back buffer\n");
        return false;
    }

    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint alphaBits = 0, depthBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    windowFits_ = alphaBits == 0 && depthBits >= 24;
    ChooseDrawTarget();

    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_SCISSOR_TEST);
    glDisable(GL_DITHER);
    const GLfloat black[4] = {0, 0, 0, 1}, none[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);  // the light's ambient is the only ambient
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glEnableClientState(GL_VERTEX_ARRAY);
    quads_.reserve(4 * kHeldQuads);
    glows_.reserve(24 * kHeldQuads);

    // Start from a black back buffer.
    glScissor(0, 0, map_.width, map_.height);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR;
}

GlDevice::~GlDevice() {
    // Whatever was uploaded here is uploaded afresh by a later device.
    for (Texture* t : textures_) {
        TakeBackPixels(t);
        GLuint name = t->deviceHandle;
        glDeleteTextures(1, &name);
        t->deviceHandle = 0;
        t->dirty = true;
    }
    for (MeshBuffers& b : meshes_) {
        if (!b.mesh) continue;
        gl.DeleteBuffers(1, &b.vbo);
        gl.DeleteBuffers(1, &b.ibo);
        b.mesh->deviceHandle = 0;
        b.mesh->dirty = true;
    }
    if (fragmentQuery_) gl.DeleteQueries(1, &fragmentQuery_);
    if (layersProgram_) gl.DeleteProgram(layersProgram_);
    if (gl.DeleteFramebuffers) DeleteTarget();
    if (gl.BindFramebuffer) gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlDevice::CountFragments(bool on) {
    FlushPending();
    fragmentSums_.clear();
    if (on && !fragmentQuery_ && gl.LoadQueries()) gl.GenQueries(1, &fragmentQuery_);
    if (!on && fragmentQuery_) {
        gl.DeleteQueries(1, &fragmentQuery_);
        fragmentQuery_ = 0;
    }
}

void GlDevice::EndCount(const char* kind, const Texture* t) {
    if (!fragmentQuery_) return;
    gl.EndQuery(GL_SAMPLES_PASSED);
    GLuint n = 0;
    gl.GetQueryObjectuiv(fragmentQuery_, GL_QUERY_RESULT, &n);
    const std::string what = std::string(kind) + " " + (!t ? "-" : t->sheet.empty() ? "made" : t->sheet);
    for (FragmentSum& f : fragmentSums_)
        if (f.what == what) {
            f.fragments += n;
            return;
        }
    fragmentSums_.push_back(FragmentSum{what, n});
}

void GlDevice::DeleteTarget() {
    const GLuint fbos[2] = {fbo_, resolveFbo_}, buffers[3] = {colorBuffer_, depthBuffer_, resolveColor_};
    gl.DeleteFramebuffers(2, fbos);
    gl.DeleteRenderbuffers(3, buffers);
    fbo_ = resolveFbo_ = colorBuffer_ = depthBuffer_ = resolveColor_ = 0;
    if (enlargedFbo_) gl.DeleteFramebuffers(1, &enlargedFbo_);
    if (enlargedColor_) gl.DeleteRenderbuffers(1, &enlargedColor_);
    enlargedFbo_ = enlargedColor_ = 0;
}

// The off-screen picture, width x height: colour without alpha bits and depth, multisampled
// when samples > 0 (then with a plain colour buffer to resolve into). Leaves fbo_ bound.
bool GlDevice::MakeTarget(int width, int height, int samples) {
    DeleteTarget();
    auto storage = [&](GLuint* buffer, GLenum format, int n) {
        gl.GenRenderbuffers(1, buffer);
        gl.BindRenderbuffer(GL_RENDERBUFFER, *buffer);
        if (n > 0)
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, n, format, width, height);
        else
            gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    };
    bool ok = true;
    if (samples > 0) {
        storage(&resolveColor_, GL_RGB8, 0);
        gl.GenFramebuffers(1, &resolveFbo_);
        gl.BindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    storage(&colorBuffer_, GL_RGB8, samples);
    storage(&depthBuffer_, GL_DEPTH_COMPONENT24, samples);
    gl.GenFramebuffers(1, &fbo_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, fbo_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    ok = ok && gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    while (glGetError() != GL_NO_ERROR) ok = false;
    if (!ok) {
        DeleteTarget();
        return false;
    }
    map_ = PictureMapping::ForWidePicture(width, height);
    samples_ = samples;
    SizePoints();
    return true;
}

void GlDevice::ApplyViewport() {
    const Viewport& v = s_.viewport;
    Viewport& a = a_.viewport;
    if (v.X == a.X && v.Y == a.Y && v.Width == a.Width && v.Height == a.Height && v.MinZ == a.MinZ &&
        v.MaxZ == a.MaxZ && s_.keepToGameScreen == a_.keepToGameScreen)
        return;
    const PixelRect r = map_.Viewport(v);
    const PixelRect cut = s_.keepToGameScreen ? map_.GameScreenPart(r) : r;
    // Each edge reduced on its own, so that neighbouring viewports still meet.
    const GLint top = Reduced(map_.height) - Reduced(r.y + r.h);
    const GLint height = Reduced(r.y + r.h) - Reduced(r.y);
    glViewport(Reduced(r.x), top, Reduced(r.x + r.w) - Reduced(r.x), height);
    glScissor(Reduced(cut.x), top, Reduced(cut.x + cut.w) - Reduced(cut.x), height);  // clears stay inside it
    glDepthRange(v.MinZ, v.MaxZ);
    a = v;
    a_.keepToGameScreen = s_.keepToGameScreen;
}

// In a viewport the wide picture widened, x is squeezed back so that the vertical field of view
// stays as the game set it and the horizontal one grows to the picture's width.
void GlDevice::WidenProjection(Matrix* p) const {
    const float k = map_.HorizontalSqueeze(s_.viewport);
    if (k == 1.0f) return;
    for (int r = 0; r < 4; ++r) p->m[r][0] *= k;
}

// The part of the window the picture is shown in, as --aspect asks.
PixelRect GlDevice::PictureAreaOf(int windowWidth, int windowHeight) const {
    return PictureArea(windowWidth, windowHeight, GetPictureOptions().aspect == AspectOption::Fill);
}

void GlDevice::Clear(uint32_t flags, uint32_t argb, float z) {
    FlushPending();
    if (!frameBegun_) {
        frameStart_ = SDL_GetPerformanceCounter();
        frameBegun_ = true;
        // Chosen as a frame begins, so that the frame last shown can be read back as drawn.
        if (ChooseFactor()) ChooseDrawTarget();
    }
    ApplyViewport();
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET) {
        glClearColor(float((argb >> 16) & 255) / 255.0f, float((argb >> 8) & 255) / 255.0f,
                     float(argb & 255) / 255.0f, 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER) {
        DepthMask(true);  // depth clears whatever the depth-write state
        glClearDepth(z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (bits) glClear(bits);
}

// Picture pixels per game pixel for a window of this size, as --scale asks.
float GlDevice::PictureScale(int windowWidth, int windowHeight) {
    const ScaleOption& option = GetPictureOptions().scale;
    const float native = NativeScale(windowWidth, windowHeight);
    float scale = native;
    if (option.mode == ScaleOption::Fixed) {
        scale = float(option.factor);
    } else if (option.mode == ScaleOption::Auto && software_) {
        if (autoNative_ != native) {
            // A new window size: the frames timed at the old one say nothing of the new.
            autoScale_.Reset(native);
            dynamic_.Reset();
            autoNative_ = native;
        }
        scale = autoScale_.Scale();
    }
    // No larger than the renderer can draw.
    if (maxSize_ > 0) scale = std::min(scale, float(maxSize_) / float(kGameWidth));
    return scale;
}

// Multisampling as asked; by default 4 samples on a hardware renderer for a picture larger
// than 640 x 480 (the original picture stays as it was), none on a software one.
int GlDevice::Samples(const PictureMapping& m) const {
    int asked = GetPictureOptions().msaa;
    if (asked < 0) asked = software_ || m.Identity() ? 0 : 4;
    return std::min(asked, int(maxSamples_));
}

void GlDevice::ChooseDrawTarget() {
    int w = kGameWidth, h = kGameHeight;
    GetDrawableSize(&w, &h);
    int pw = kGameWidth, ph = kGameHeight;
    const PixelRect area = PictureAreaOf(w, h);
    float scale = PictureScale(w, h);
    PictureSizeForArea(scale, area, &pw, &ph);
    if (maxSize_ > 0 && pw > maxSize_) {  // a wide picture the renderer cannot hold: less scale
        scale *= float(maxSize_) / float(pw);
        PictureSizeForArea(scale, area, &pw, &ph);
    }
    const int samples = Samples(PictureMapping::ForPicture(pw, ph));
    if (pw != map_.width || ph != map_.height || samples != samples_) {
        FlushPending();
        // A renderer that cannot hold the picture falls back to fewer samples, then to
        // 640 x 480.
        if (!MakeTarget(pw, ph, samples) && !MakeTarget(pw, ph, 0) && !MakeTarget(kGameWidth, kGameHeight, 0))
            std::fprintf(stderr, "pomelane: cannot make a %d x %d back buffer\n", pw, ph);
        a_.texture = ~0u;
    }
    drawingToWindow_ = windowFits_ && samples_ == 0 && factor_ == 1.0f && w == map_.width && h == map_.height;
    gl.BindFramebuffer(GL_FRAMEBUFFER, drawingToWindow_ ? 0 : fbo_);
    a_.viewport = Viewport{~0u, ~0u, 0, 0, -1, -1};
}

// This frame's resolution: fixed by the options, or as DynamicResolution predicts. True when
// it changed.
bool GlDevice::ChooseFactor() {
    const PictureOptions& options = GetPictureOptions();
    float f = 1.0f;
    if (options.frameResolution > 0)
        f = std::min(1.0f, options.frameResolution);
    else if (DynamicResolutionAllowed(software_, options))
        f = dynamic_.Factor();
    if (f == factor_) return false;
    factor_ = f;
    SizePoints();
    return true;
}

// A point or a line one game pixel wide stays one game pixel wide.
void GlDevice::SizePoints() {
    glPointSize(std::max(1.0f, map_.Size(factor_)));
    glLineWidth(std::max(1.0f, map_.Size(factor_)));
}

// A reduced frame enlarged to the picture's size, bound for reading.
GLuint GlDevice::EnlargedPicture() {
    const GLuint source = ResolvedPicture();
    if (!enlargedFbo_) {
        gl.GenRenderbuffers(1, &enlargedColor_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, enlargedColor_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, map_.width, map_.height);
        gl.GenFramebuffers(1, &enlargedFbo_);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, enlargedFbo_);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, enlargedColor_);
    }
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, enlargedFbo_);
    glDisable(GL_SCISSOR_TEST);
    gl.BlitFramebuffer(0, 0, Reduced(map_.width), Reduced(map_.height), 0, 0, map_.width, map_.height,
                       GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glEnable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, enlargedFbo_);
    return enlargedFbo_;
}

// The framebuffer holding the finished picture: a multisampled one is resolved first.
// Leaves it bound for reading.
GLuint GlDevice::ResolvedPicture() {
    if (drawingToWindow_) return 0;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    if (samples_ == 0) return fbo_;
    glDisable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    gl.BlitFramebuffer(0, 0, map_.width, map_.height, 0, 0, map_.width, map_.height, GL_COLOR_BUFFER_BIT,
                       GL_NEAREST);
    glEnable(GL_SCISSOR_TEST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    return resolveFbo_;
}

// The frame's working time, from its first clear to the picture shown, for the automatic
// scale on a software renderer.
void GlDevice::FrameTime() {
    if (!frameBegun_) return;
    frameBegun_ = false;
    const double ms = double(SDL_GetPerformanceCounter() - frameStart_) * 1000.0 / double(SDL_GetPerformanceFrequency());
    const PictureOptions& options = GetPictureOptions();
    if (!software_ || options.scale.mode != ScaleOption::Auto) return;
    // The scale ladder judges what frames cost whole, not what the reduced ones took.
    if (DynamicResolutionAllowed(software_, options)) {
        dynamic_.Frame(float(ms));
        autoScale_.Frame(dynamic_.WholeMs());
    } else {
        autoScale_.Frame(float(ms));
    }
}

DeviceStatus GlDevice::Present() {
    FlushPending();
    if (!drawingToWindow_) {
        int w = kGameWidth, h = kGameHeight;
        GetDrawableSize(&w, &h);
        ResolvedPicture();
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        // The whole picture, aspect kept, centred; bars where the window is another shape.
        const PixelRect area = PictureAreaOf(w, h);
        if (area.w != w || area.h != h) {
            glViewport(0, 0, w, h);
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const bool exact = factor_ == 1.0f && area.w % map_.width == 0 && area.h % map_.height == 0;
        const int y = h - area.y - area.h;
        gl.BlitFramebuffer(0, 0, Reduced(map_.width), Reduced(map_.height), area.x, y, area.x + area.w, y + area.h,
                           GL_COLOR_BUFFER_BIT, exact ? GL_NEAREST : GL_LINEAR);
        glEnable(GL_SCISSOR_TEST);
    }
    SDL_GL_SwapWindow(window_);
    FrameTime();
    ChooseDrawTarget();
    return DeviceStatus::Ok;
}

std::vector<uint32_t> GlDevice::ReadBackBuffer() {
    FlushPending();
    const int w = map_.width, h = map_.height;
    std::vector<uint32_t> rows(size_t(w) * size_t(h));
    // The frame as drawn so far, or the last one shown when nothing has been drawn since: the
    // window's back buffer still holds it after the swap, as Mesa's software renderer swaps by
    // copying (its front buffer reads black). Only tests and scripts read pictures back.
    if (factor_ < 1.0f)
        EnlargedPicture();
    else
        ResolvedPicture();
    glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    gl.BindFramebuffer(GL_FRAMEBUFFER, drawingToWindow_ ? 0 : fbo_);
    std::vector<uint32_t> out(rows.size());
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = &rows[size_t(h - 1 - y) * size_t(w)];
        uint32_t* dst = &out[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return out;
}

GLuint GlDevice::Upload(Texture* t) {
    if (t->deviceHandle && !t->dirty) return t->deviceHandle;
    const int w = t->TexelWidth(), h = t->TexelHeight();
    if (w < 1 || h < 1 || t->argb.size() != size_t(w) * size_t(h)) return 0;
    if (!t->deviceHandle) {
        GLuint name = 0;
        glGenTextures(1, &name);
        t->deviceHandle = name;
        textures_.push_back(t);
        if (textureMin_.size() <= name) {
            textureMin_.resize(name + 64, -1);
            textureMag_.resize(name + 64, -1);
            textureWrap_.resize(name + 64, -1);
            textureOpaque_.resize(name + 64, 0);
        }
        textureMin_[name] = textureMag_[name] = textureWrap_[name] = -1;
    }
    glBindTexture(GL_TEXTURE_2D, t->deviceHandle);
    a_.texture = t->deviceHandle;
    // ARGB words in memory are B, G, R, A bytes; rows go top first, so v = 0 is the top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, t->argb.data());
    if (t->mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    textureOpaque_[t->deviceHandle] =
        std::all_of(t->argb.begin(), t->argb.end(), [](uint32_t p) { return p >= 0xFF000000u; });
    t->dirty = false;
    DropCpuCopy(t);
    return t->deviceHandle;
}

// A loaded picture then lives in the driver's copy alone: an OpenGL context is never lost, so
// nothing needs the second one (a stage's mesh textures and sprites come to megabytes).
void GlDevice::DropCpuCopy(Texture* t) {
    if (t->fixedPixels) std::vector<uint32_t>().swap(t->argb);
}

// The pixels of a dropped copy read back, so that a later device can upload the texture.
void GlDevice::TakeBackPixels(Texture* t) {
    if (!t->argb.empty() || !t->deviceHandle) return;
    t->argb.resize(size_t(t->TexelWidth()) * size_t(t->TexelHeight()));
    glBindTexture(GL_TEXTURE_2D, t->deviceHandle);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, t->argb.data());
}

void GlDevice::BindTexture(Texture* t, uint32_t minF, uint32_t magF, uint32_t mipF, GLint wrap) {
    const GLuint name = t ? Upload(t) : 0;
    Enable(GL_TEXTURE_2D, &a_.texture2D, name != 0);
    if (!name) return;
    if (a_.texture != name) {
        glBindTexture(GL_TEXTURE_2D, name);
        a_.texture = name;
    }
    GLint glMin, glMag;
    GlFilters(minF, magF, mipF, t->mipmaps, &glMin, &glMag);
    if (textureMin_[name] != glMin) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glMin);
        textureMin_[name] = glMin;
    }
    if (textureMag_[name] != glMag) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glMag);
        textureMag_[name] = glMag;
    }
    if (textureWrap_[name] != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        textureWrap_[name] = wrap;
    }
}

void GlDevice::ApplyLights() {
    if (!lightsDirty_) return;
    // OpenGL places a light by the modelview in force when it is set: the view alone here.
    MatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&s_.view.m[0][0]);
    modelViewDirty_ = true;
    for (int i = 0; i < DeviceState::kLights; ++i) {
        const GLenum id = GL_LIGHT0 + GLenum(i);
        if (!s_.lightEnabled[i]) {
            glDisable(id);
            continue;
        }
        const Light& l = s_.light[i];
        glEnable(id);
        GlColor(GL_DIFFUSE, l.Diffuse, id);
        GlColor(GL_AMBIENT, l.Ambient, id);
        GlColor(GL_SPECULAR, Color(0, 0, 0, 0), id);  // specular is off on this platform
        if (l.Type == LIGHT_DIRECTIONAL) {
            const GLfloat towards[4] = {-l.Direction.x, -l.Direction.y, -l.Direction.z, 0};
            glLightfv(id, GL_POSITION, towards);
            glLightf(id, GL_SPOT_CUTOFF, 180);
            glLightf(id, GL_CONSTANT_ATTENUATION, 1);
            glLightf(id, GL_LINEAR_ATTENUATION, 0);
            glLightf(id, GL_QUADRATIC_ATTENUATION, 0);
        } else {
            const GLfloat at[4] = {l.Position.x, l.Position.y, l.Position.z, 1};
            glLightfv(id, GL_POSITION, at);
            const bool none = l.Attenuation0 == 0 && l.Attenuation1 == 0 && l.Attenuation2 == 0;
            glLightf(id, GL_CONSTANT_ATTENUATION, none ? 1 : l.Attenuation0);
            glLightf(id, GL_LINEAR_ATTENUATION, l.Attenuation1);
            glLightf(id, GL_QUADRATIC_ATTENUATION, l.Attenuation2);
            if (l.Type == LIGHT_SPOT) {
                const GLfloat dir[3] = {l.Direction.x, l.Direction.y, l.Direction.z};
                glLightfv(id, GL_SPOT_DIRECTION, dir);
                glLightf(id, GL_SPOT_CUTOFF, std::min(90.0f, l.Phi * 0.5f * 57.2957764f));
                glLightf(id, GL_SPOT_EXPONENT, std::min(128.0f, l.Falloff));
            } else {
                glLightf(id, GL_SPOT_CUTOFF, 180);
            }
        }
    }
    lightsDirty_ = false;
}

// Source alpha over inverse source alpha with an alpha of 1 everywhere writes the source as
// it is: opaque meshes then skip the blend, which costs a read of every pixel they cover.
bool GlDevice::BlendIsNoOp(bool vertexColor, bool texCoords) {
    if (s_.renderState[RS_SRCBLEND] != BLEND_SRCALPHA || s_.renderState[RS_DESTBLEND] != BLEND_INVSRCALPHA)
        return false;
    if (vertexColor) return false;
    if (s_.renderState[RS_LIGHTING] != 0 && s_.material.Diffuse.a < 1.0f) return false;
    Texture* t = texCoords ? s_.texture[0] : nullptr;
    if (!t) return true;
    const GLuint name = Upload(t);
    return name == 0 || textureOpaque_[name] != 0;
}

void GlDevice::Apply3D(bool vertexColor, bool vertexNormal, bool texCoords) {
    const uint32_t* rs = s_.renderState;
    ApplyViewport();
    Enable(GL_DEPTH_TEST, &a_.depthTest, rs[RS_ZENABLE] != 0);
    DepthMask(rs[RS_ZWRITEENABLE] != 0);
    Enable(GL_BLEND, &a_.blend, rs[RS_ALPHABLENDENABLE] != 0 && !BlendIsNoOp(vertexColor, texCoords));
    BlendFunc(GlBlend(rs[RS_SRCBLEND]), GlBlend(rs[RS_DESTBLEND]));
    // Front faces wind clockwise (glFrontFace): culling CCW faces culls the back ones.
    const uint32_t cull = rs[RS_CULLMODE];
    Enable(GL_CULL_FACE, &a_.cull, cull == CULL_CW || cull == CULL_CCW);
    const GLenum face = cull == CULL_CW ? GL_FRONT : GL_BACK;
    if ((cull == CULL_CW || cull == CULL_CCW) && a_.cullFace != face) {
        glCullFace(face);
        a_.cullFace = face;
    }
    const bool lighting = rs[RS_LIGHTING] != 0;
    Enable(GL_LIGHTING, &a_.lighting, lighting);
    Enable(GL_NORMALIZE, &a_.normalize, rs[RS_NORMALIZENORMALS] != 0 && vertexNormal);

    if (projDirty_) {
        // Depth 0..w becomes -w..w: z' = 2z - w.
        Matrix p = s_.projection;
        for (int r = 0; r < 4; ++r) p.m[r][2] = 2.0f * p.m[r][2] - p.m[r][3];
        WidenProjection(&p);
        MatrixMode(GL_PROJECTION);
        glLoadMatrixf(&p.m[0][0]);
        projDirty_ = false;
    }
    if (lighting) {
        ApplyLights();
        // A vertex colour stands for the diffuse material, as on the original platform; it
        // overwrites OpenGL's diffuse material, which is set again at the next draw.
        Enable(GL_COLOR_MATERIAL, &a_.colorMaterial, vertexColor);
        if (materialDirty_) {
            GlColor(GL_DIFFUSE, s_.material.Diffuse);
            GlColor(GL_AMBIENT, s_.material.Ambient);
            GlColor(GL_EMISSION, s_.material.Emissive);
            materialDirty_ = false;
        }
        if (vertexColor) materialDirty_ = true;
        if (!vertexNormal && !a_.zeroNormal) {
            glNormal3f(0, 0, 0);  // no normal: only ambient and emissive light it
            a_.zeroNormal = true;
        }
    } else {
        Enable(GL_COLOR_MATERIAL, &a_.colorMaterial, false);
    }
    if (modelViewDirty_) {
        const Matrix wv = Multiply(s_.world, s_.view);
        MatrixMode(GL_MODELVIEW);
        glLoadMatrixf(&wv.m[0][0]);
        modelViewDirty_ = false;
    }
    const uint32_t* samp = s_.samplerState[0];
    BindTexture(texCoords ? s_.texture[0] : nullptr, samp[SAMP_MINFILTER], samp[SAMP_MAGFILTER],
                samp[SAMP_MIPFILTER], GL_REPEAT);
    if (!vertexColor) WhiteColor();
}

void GlDevice::DrawPrimitiveUP(PrimitiveType type, unsigned primitiveCount, const void* vertices,
                               unsigned stride) {
    unsigned count = VertexCount(type, primitiveCount);
    const uint32_t fvf = s_.fvf;
    if (!vertices || count == 0 || !(fvf & FVF_XYZ)) return;
    const VertexLayout layout = LayoutOf(fvf);
    if (stride < layout.Size()) return;
    FlushQuads();

    const uint8_t* p = static_cast<const uint8_t*>(vertices);
    if (type == PT_TRIANGLEFAN && primitiveCount == 2 && fvf == (FVF_XYZ | FVF_DIFFUSE | FVF_TEX1) &&
        stride == sizeof(LitVertex) && Affine(s_.world)) {
        // An effect quad: placed in the world here and held back with the quads drawn after it
        // in the same state, so that a burst of sparks is one draw. Without normals nothing
        // but its position depends on the world transform.
        LitVertex quad[4], octagon[24];
        std::memcpy(quad, p, sizeof quad);
        const bool trimmed = !s_.quadLit.Whole() && LitOctagon(quad, s_.quadLit, octagon);
        static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3};
        const Matrix& w = s_.world;
        for (int i = 0; i < (trimmed ? 24 : 6); ++i) {
            LitVertex v = trimmed ? octagon[i] : quad[kFan[i]];
            const float x = v.p[0], y = v.p[1], z = v.p[2];
            for (int k = 0; k < 3; ++k) v.p[k] = x * w.m[0][k] + y * w.m[1][k] + z * w.m[2][k] + w.m[3][k];
            glows_.push_back(v);
        }
        if (glows_.size() >= 24 * kHeldQuads) FlushGlows();
        return;
    }
    FlushGlows();
    Apply3D(layout.color, layout.normal, layout.tex);
    DrawVertices(type, count, p, stride);
}

void GlDevice::FlushGlows() {
    if (glows_.empty()) return;
    Apply3D(true, false, true);
    MatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&s_.view.m[0][0]);
    modelViewDirty_ = true;
    DrawVertices(PT_TRIANGLELIST, unsigned(glows_.size()), glows_.data(), sizeof(LitVertex));
    glows_.clear();
}

// Vertices from memory in the fixed-function layout of s_.fvf, drawn in the state applied.
void GlDevice::DrawVertices(PrimitiveType type, unsigned count, const void* vertices, unsigned stride) {
    const auto [normal, color, tex, colorAt, texAt] = LayoutOf(s_.fvf);
    const uint8_t* p = static_cast<const uint8_t*>(vertices);
    if (color && !bgraColors_) {
        // Without BGRA vertex colours: a copy with the bytes in RGBA order.
        scratch_.assign(p, p + size_t(count) * stride);
        for (unsigned i = 0; i < count; ++i) std::swap(scratch_[i * stride + colorAt], scratch_[i * stride + colorAt + 2]);
        p = scratch_.data();
    }
    ArrayBuffer(0);
    glVertexPointer(3, GL_FLOAT, GLsizei(stride), p);
    ClientArray(GL_NORMAL_ARRAY, &a_.normalArray, normal);
    if (normal) {
        glNormalPointer(GL_FLOAT, GLsizei(stride), p + VertexLayout::kNormalAt);
        a_.zeroNormal = false;
    }
    ClientArray(GL_COLOR_ARRAY, &a_.colorArray, color);
    if (color) {
        glColorPointer(bgraColors_ ? GL_BGRA : 4, GL_UNSIGNED_BYTE, GLsizei(stride), p + colorAt);
        a_.whiteColor = false;
    }
    ClientArray(GL_TEXTURE_COORD_ARRAY, &a_.texCoordArray, tex);
    if (tex) glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), p + texAt);
    BeginCount();
    glDrawArrays(GlPrimitive(type), 0, GLsizei(count));
    EndCount("prim", tex ? s_.texture[0] : nullptr);
    ++drawCalls_;
}

GlDevice::MeshBuffers* GlDevice::Buffers(Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return nullptr;
    MeshBuffers* b = nullptr;
    if (mesh.deviceHandle == 0) {
        uint32_t slot;
        if (!freeMeshSlots_.empty()) {
            slot = freeMeshSlots_.back();
            freeMeshSlots_.pop_back();
        } else {
            slot = uint32_t(meshes_.size());
            meshes_.emplace_back();
        }
        b = &meshes_[slot];
        *b = MeshBuffers{};
        b->mesh = &mesh;
        gl.GenBuffers(1, &b->vbo);
        gl.GenBuffers(1, &b->ibo);
        mesh.deviceHandle = slot + 1;
        mesh.dirty = true;
    } else {
        b = &meshes_[mesh.deviceHandle - 1];
    }
    ArrayBuffer(b->vbo);
    ElementBuffer(b->ibo);
    const size_t nv = mesh.vertices.size();
    if (b->indexCount != mesh.indices.size() || b->vertexCount != nv) {
        // The layout: walk each subset's indices, giving each corner it meets a new vertex.
        b->sourceVertex.clear();
        b->firstVertex.assign(mesh.subsets.size(), 0);
        b->lastVertex.assign(mesh.subsets.size(), 0);
        indexStaging_.assign(mesh.indices.size(), 0);
        vertexStamp_.assign(nv * 2, ~0u);  // [2v] = subset that placed it, [2v+1] = where
        for (size_t si = 0; si < mesh.subsets.size(); ++si) {
            const MeshSubset& sub = mesh.subsets[si];
            const size_t end = std::min(mesh.indices.size(), size_t(sub.firstIndex) + sub.indexCount);
            b->firstVertex[si] = uint32_t(b->sourceVertex.size());
            for (size_t i = sub.firstIndex; i < end; ++i) {
                uint32_t v = mesh.indices[i];
                if (v >= nv) v = 0;
                if (vertexStamp_[2 * v] != si) {
                    vertexStamp_[2 * v] = uint32_t(si);
                    vertexStamp_[2 * v + 1] = uint32_t(b->sourceVertex.size());
                    b->sourceVertex.push_back(v);
                }
                indexStaging_[i] = vertexStamp_[2 * v + 1];
            }
            const size_t placed = b->sourceVertex.size();
            b->lastVertex[si] = placed > b->firstVertex[si] ? uint32_t(placed - 1) : b->firstVertex[si];
        }
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexStaging_.size() * sizeof(uint32_t)),
                      indexStaging_.data(), GL_STATIC_DRAW);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(b->sourceVertex.size() * sizeof(MeshVertex)), nullptr,
                      GL_DYNAMIC_DRAW);
        b->indexCount = mesh.indices.size();
        b->vertexCount = nv;
        mesh.dirty = true;
    }
    if (mesh.dirty) {
        meshStaging_.resize(b->sourceVertex.size());
        for (size_t i = 0; i < b->sourceVertex.size(); ++i) meshStaging_[i] = mesh.vertices[b->sourceVertex[i]];
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(meshStaging_.size() * sizeof(MeshVertex)),
                         meshStaging_.data());
        mesh.dirty = false;
    }
    return b;
}

void GlDevice::DrawMeshSubset(Mesh& mesh, unsigned subset) {
    if (subset >= mesh.subsets.size()) return;
    const MeshSubset& s = mesh.subsets[subset];
    if (s.indexCount == 0 || size_t(s.firstIndex) + s.indexCount > mesh.indices.size()) return;
    FlushPending();
    Apply3D(false, true, true);
    MeshBuffers* b = Buffers(mesh);
    if (!b || b->sourceVertex.empty()) return;
    constexpr GLsizei stride = sizeof(MeshVertex);
    glVertexPointer(3, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, pos)));
    ClientArray(GL_NORMAL_ARRAY, &a_.normalArray, true);
    glNormalPointer(GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    a_.zeroNormal = false;
    ClientArray(GL_COLOR_ARRAY, &a_.colorArray, false);
    ClientArray(GL_TEXTURE_COORD_ARRAY, &a_.texCoordArray, true);
    glTexCoordPointer(2, GL_FLOAT, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    BeginCount();
    gl.DrawRangeElements(GL_TRIANGLES, b->firstVertex[subset], b->lastVertex[subset], GLsizei(s.indexCount),
                         GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(s.firstIndex) * sizeof(uint32_t)));
    EndCount("mesh", s_.texture[0]);
    ++drawCalls_;
}

namespace {

// Whether a quad shows its part of a sheet at the size the sheet was drawn for, within a tenth.
bool OneToOne(const Texture* t, const ScreenVertex* c) {
    const float w = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y), h = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
    const float tw = std::fabs(c[1].u - c[0].u) * float(t->width), th = std::fabs(c[3].v - c[0].v) * float(t->height);
    return tw > 0 && th > 0 && std::fabs(w / tw - 1.0f) < 0.1f && std::fabs(h / th - 1.0f) < 0.1f;
}

}  // namespace

void GlDevice::DrawScreenQuad(Texture* texture, const ScreenVertex* corners, bool deviceBlend) {
    if (!texture) return;
    FlushGlows();
    const uint32_t src = deviceBlend ? s_.renderState[RS_SRCBLEND] : uint32_t(BLEND_SRCALPHA);
    const uint32_t dst = deviceBlend ? s_.renderState[RS_DESTBLEND] : uint32_t(BLEND_INVSRCALPHA);
    const uint32_t minF = deviceBlend ? s_.samplerState[0][SAMP_MINFILTER] : uint32_t(TEXF_LINEAR);
    uint32_t magF = deviceBlend ? s_.samplerState[0][SAMP_MAGFILTER] : uint32_t(TEXF_LINEAR);
    // In the original picture a sheet drawn at its own size fell on the pixels texel for texel,
    // hard edges and all; a higher set shown a little magnified (2 at 2.25) keeps them by
    // taking the nearest texel. A picture the game enlarges keeps the filter it asked for.
    if (texture->scale > 1 && magF != TEXF_POINT && OneToOne(texture, corners)) magF = TEXF_POINT;
    if (!quads_.empty() &&
        (texture != quadTexture_ || src != quadSrc_ || dst != quadDst_ || minF != quadMin_ || magF != quadMag_))
        FlushQuads();
    quadTexture_ = texture;
    quadSrc_ = src;
    quadDst_ = dst;
    quadMin_ = minF;
    quadMag_ = magF;
    quads_.insert(quads_.end(), corners, corners + 4);
    if (quads_.size() >= 4 * kHeldQuads) FlushQuads();
}

// The state screen quads draw with; false when the texture cannot be drawn.
bool GlDevice::ApplyScreenQuadState(Texture* t, uint32_t src, uint32_t dst, uint32_t minF, uint32_t magF) {
    ApplyViewport();
    Enable(GL_DEPTH_TEST, &a_.depthTest, false);
    DepthMask(false);
    Enable(GL_CULL_FACE, &a_.cull, false);
    Enable(GL_LIGHTING, &a_.lighting, false);
    Enable(GL_COLOR_MATERIAL, &a_.colorMaterial, false);
    Enable(GL_BLEND, &a_.blend, true);
    BlendFunc(GlBlend(src), GlBlend(dst));
    // Clamped, so that a picture at the sheet's edge takes nothing from the opposite edge.
    BindTexture(t, minF, magF, TEXF_NONE, GL_CLAMP_TO_EDGE);
    if (a_.texture2D != 1) return false;
    // Positions are game pixels, mapped onto the picture and clipped by the viewport.
    const PixelRect r = map_.Viewport(s_.viewport);
    const float w = float(r.w ? r.w : 1), h = float(r.h ? r.h : 1);
    const GLfloat ortho[16] = {2.0f * map_.scaleX / w, 0, 0, 0, 0, -2.0f * map_.scaleY / h, 0, 0, 0, 0, 1, 0,
                               2.0f * (map_.offsetX - float(r.x)) / w - 1.0f,
                               1.0f - 2.0f * (map_.offsetY - float(r.y)) / h, 0, 1};
    MatrixMode(GL_PROJECTION);
    glLoadMatrixf(ortho);
    MatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    projDirty_ = modelViewDirty_ = true;
    return true;
}

void GlDevice::DrawQuadArrays(const ScreenVertex* quads, size_t vertices, const char* kind, Texture* t) {
    const uint8_t* p = reinterpret_cast<const uint8_t*>(quads);
    constexpr GLsizei stride = sizeof(ScreenVertex);
    if (!bgraColors_) {
        scratch_.assign(p, p + vertices * sizeof(ScreenVertex));
        for (size_t i = 0; i < vertices; ++i)
            std::swap(scratch_[i * stride + offsetof(ScreenVertex, color)],
                      scratch_[i * stride + offsetof(ScreenVertex, color) + 2]);
        p = scratch_.data();
    }
    ArrayBuffer(0);
    glVertexPointer(2, GL_FLOAT, stride, p + offsetof(ScreenVertex, x));
    ClientArray(GL_NORMAL_ARRAY, &a_.normalArray, false);
    ClientArray(GL_COLOR_ARRAY, &a_.colorArray, true);
    glColorPointer(bgraColors_ ? GL_BGRA : 4, GL_UNSIGNED_BYTE, stride, p + offsetof(ScreenVertex, color));
    a_.whiteColor = false;
    ClientArray(GL_TEXTURE_COORD_ARRAY, &a_.texCoordArray, true);
    glTexCoordPointer(2, GL_FLOAT, stride, p + offsetof(ScreenVertex, u));
    BeginCount();
    glDrawArrays(GL_QUADS, 0, GLsizei(vertices));
    EndCount(kind, t);
    ++drawCalls_;
}

void GlDevice::FlushQuads() {
    if (quads_.empty()) return;
    if (ApplyScreenQuadState(quadTexture_, quadSrc_, quadDst_, quadMin_, quadMag_))
        DrawQuadArrays(quads_.data(), quads_.size(), "quad", quadTexture_);
    quads_.clear();
}

// Made at its first use; false when this OpenGL has no shaders for it.
bool GlDevice::LayersProgram() {
    if (layersProgramState_ != 0) return layersProgramState_ > 0;
    layersProgramState_ = -1;
    if (!gl.LoadShaders()) return false;
    auto compile = [](GLenum type, const char* source) {
        const GLuint sh = gl.CreateShader(type);
        gl.ShaderSource(sh, 1, &source, nullptr);
        gl.CompileShader(sh);
        GLint ok = 0;
        gl.GetShaderiv(sh, GL_COMPILE_STATUS, &ok);
        return std::make_pair(sh, ok != 0);
    };
    const auto [vs, vsOk] = compile(GL_VERTEX_SHADER, kLayersVertexShader);
    const auto [fs, fsOk] = compile(GL_FRAGMENT_SHADER, kLayersFragmentShader);
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    while (glGetError() != GL_NO_ERROR) linked = 0;
    if (!vsOk || !fsOk || !linked) {
        gl.DeleteProgram(program);
        std::fprintf(stderr, "pomelane: screen layers drawn one by one (no shader for them)\n");
        return false;
    }
    layersProgram_ = program;
    layersCount_ = gl.GetUniformLocation(program, "layers");
    layersRect_ = gl.GetUniformLocation(program, "rect");
    layersToUv_ = gl.GetUniformLocation(program, "toUv");
    layersColor_ = gl.GetUniformLocation(program, "color");
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "picture"), 0);
    gl.UseProgram(0);
    layersProgramState_ = 1;
    return true;
}

void GlDevice::DrawScreenLayers(Texture* texture, const ScreenVertex* corners, int layers) {
    if (!texture || layers < 1) return;
    const uint32_t src = s_.renderState[RS_SRCBLEND], dst = s_.renderState[RS_DESTBLEND];
    const uint32_t minF = s_.samplerState[0][SAMP_MINFILTER], magF = s_.samplerState[0][SAMP_MAGFILTER];
    GLfloat rect[kLayers][4], toUv[kLayers][4], color[kLayers][4];
    // What the one pass can draw as DrawScreenQuad would: adding blends, upright layers, and
    // none that DrawScreenQuad would show texel for texel.
    bool onePass = layers <= kLayers && src == BLEND_SRCALPHA && (dst == BLEND_DESTALPHA || dst == BLEND_ONE);
    for (int k = 0; onePass && k < layers; ++k) {
        const ScreenVertex* c = corners + 4 * k;
        onePass = UprightLayer(c, rect[k], toUv[k]) && !(texture->scale > 1 && magF != TEXF_POINT && OneToOne(texture, c));
        // The edges where the rasteriser puts them: on its grid of 1/256 of a picture pixel.
        auto snap = [](float v, float scale, float offset) {
            return (std::round((v * scale + offset) * 256.0f) / 256.0f - offset) / scale;
        };
        for (int i = 0; i < 4; i += 2) {
            rect[k][i] = snap(rect[k][i], map_.scaleX, map_.offsetX);
            rect[k][i + 1] = snap(rect[k][i + 1], map_.scaleY, map_.offsetY);
        }
        for (int i = 0; i < 3; ++i) color[k][i] = float((c[0].color >> (16 - 8 * i)) & 255) / 255.0f;
        color[k][3] = float(c[0].color >> 24) / 255.0f;
    }
    if (!onePass || !LayersProgram()) {
        for (int k = 0; k < layers; ++k) DrawScreenQuad(texture, corners + 4 * k, true);
        return;
    }
    FlushPending();
    // The texel's colour times its alpha comes from the program: the blend adds it as it is.
    if (!ApplyScreenQuadState(texture, BLEND_ONE, dst, minF, magF)) return;
    ScreenVertex box[4];
    float x0 = rect[0][0], y0 = rect[0][1], x1 = rect[0][2], y1 = rect[0][3];
    for (int k = 1; k < layers; ++k) {
        x0 = std::min(x0, rect[k][0]);
        y0 = std::min(y0, rect[k][1]);
        x1 = std::max(x1, rect[k][2]);
        y1 = std::max(y1, rect[k][3]);
    }
    box[0].x = box[3].x = x0;
    box[1].x = box[2].x = x1;
    box[0].y = box[1].y = y0;
    box[2].y = box[3].y = y1;
    gl.UseProgram(layersProgram_);
    gl.Uniform1i(layersCount_, layers);
    gl.Uniform4fv(layersRect_, layers, &rect[0][0]);
    gl.Uniform4fv(layersToUv_, layers, &toUv[0][0]);
    gl.Uniform4fv(layersColor_, layers, &color[0][0]);
    DrawQuadArrays(box, 4, "layers", texture);
    gl.UseProgram(0);
}

void GlDevice::ForgetTexture(Texture* texture) {
    if (!texture) return;
    FlushPending();
    for (Texture*& slot : s_.texture)
        if (slot == texture) slot = nullptr;
    if (texture == quadTexture_) quadTexture_ = nullptr;
    if (!texture->deviceHandle) return;
    GLuint name = texture->deviceHandle;
    if (a_.texture == name) a_.texture = ~0u;
    glDeleteTextures(1, &name);
    texture->deviceHandle = 0;
    texture->dirty = true;
    auto it = std::find(textures_.begin(), textures_.end(), texture);
    if (it != textures_.end()) {
        *it = textures_.back();
        textures_.pop_back();
    }
}

void GlDevice::ForgetMesh(Mesh* mesh) {
    if (!mesh || mesh->deviceHandle == 0 || mesh->deviceHandle > meshes_.size()) return;
    MeshBuffers& b = meshes_[mesh->deviceHandle - 1];
    if (b.mesh != mesh) return;
    if (a_.arrayBuffer == b.vbo) a_.arrayBuffer = ~0u;
    if (a_.elementBuffer == b.ibo) a_.elementBuffer = ~0u;
    gl.DeleteBuffers(1, &b.vbo);
    gl.DeleteBuffers(1, &b.ibo);
    b = MeshBuffers{};
    freeMeshSlots_.push_back(mesh->deviceHandle - 1);
    mesh->deviceHandle = 0;
    mesh->dirty = true;
}

Device* CreateGlDevice() {
    GlDevice* device = new GlDevice;
    if (!device->Init()) {
        delete device;
        return nullptr;
    }
    return device;
}

}  // namespace plat
