// The null device: keeps every state it is given, logs every call and draws nothing.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/video/device.h"
#include "platform/video/device_state.h"
#include "platform/geometry/mesh.h"

namespace plat {

// Records each call as a DeviceCall and each draw as a NullDraw snapshot of the state in force,
// while a DeviceState keeps every value set so the Get* calls give it back; nothing is rasterised,
// and status is what Present and TestCooperativeLevel report, set from outside through
// NullDeviceSimulate.
class NullDevice final : public Device {
public:
    // Once the log holds this many calls, the oldest half (100000) is dropped before the next call
    // is added, so the log never grows past this size.
    static constexpr size_t kLogLimit = 200000;
    // The same trimming for draw records: at 20000 the oldest 10000 go.
    static constexpr size_t kDrawLimit = 20000;

    std::vector<DeviceCall> log;
    std::vector<NullDraw> draws;
    // While false, Log and LogName return at once and NewDraw gives null, so neither calls nor
    // draws are recorded; state is still kept and drawCalls_ still counts.
    bool logging = true;
    // Reset refuses while this is Lost; from any other status it goes back to Ok.
    DeviceStatus status = DeviceStatus::Ok;
    PictureMapping mapping;

    void Clear(uint32_t flags, uint32_t argb, float z) override {
        Log("Clear", "%u, 0x%08X, %g", flags, argb, double(z));
    }
    void BeginScene() override { LogName("BeginScene"); }
    void EndScene() override { LogName("EndScene"); }
    DeviceStatus Present() override {
        LogName("Present");
        return status;
    }
    DeviceStatus TestCooperativeLevel() override {
        LogName("TestCooperativeLevel");
        return status;
    }
    // A lost device stays lost; otherwise every state, textures included, returns to the defaults,
    // and the log and draws are kept.
    bool Reset() override {
        LogName("Reset");
        if (status == DeviceStatus::Lost) return false;
        status = DeviceStatus::Ok;
        s_.SetDefaults();
        return true;
    }

    // The state goes to DeviceState as an int, which ignores a slot out of range; the call is
    // logged either way.
    void SetRenderState(RenderState state, uint32_t value) override {
        Log("SetRenderState", "%d, %u", int(state), value);
        s_.SetRenderState(state, value);
    }
    uint32_t GetRenderState(RenderState state) const override { return s_.GetRenderState(state); }
    void SetTextureStageState(int stage, TextureStageState state, uint32_t value) override {
        Log("SetTextureStageState", "%d, %d, %u", stage, int(state), value);
        s_.SetStageState(stage, state, value);
    }
    uint32_t GetTextureStageState(int stage, TextureStageState state) const override {
        return s_.GetStageState(stage, state);
    }
    void SetSamplerState(int sampler, SamplerState state, uint32_t value) override {
        Log("SetSamplerState", "%d, %d, %u", sampler, int(state), value);
        s_.SetSamplerState(sampler, state, value);
    }
    uint32_t GetSamplerState(int sampler, SamplerState state) const override {
        return s_.GetSamplerState(sampler, state);
    }
    void SetTransform(TransformState state, const Matrix& m) override {
        // The matrix is read as 16 consecutive floats, row by row, from m[0][0] to m[3][3].
        const float* f = &m.m[0][0];
        Log("SetTransform", "%d, (%g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g, %g)",
            int(state), f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11],
            f[12], f[13], f[14], f[15]);
        s_.SetTransform(state, m);
    }
    Matrix GetTransform(TransformState state) const override { return s_.GetTransform(state); }
    void SetViewport(const Viewport& vp) override {
        Log("SetViewport", "%u, %u, %u, %u, %g, %g", vp.X, vp.Y, vp.Width, vp.Height,
            double(vp.MinZ), double(vp.MaxZ));
        s_.viewport = vp;
    }
    Viewport GetViewport() const override { return s_.viewport; }
    void KeepToGameScreen(bool on) override {
        Log("KeepToGameScreen", "%d", int(on));
        s_.keepToGameScreen = on;
    }
    void SetMaterial(const Material& m) override {
        // The guard spares building the colour strings while logging is off, since Log would throw
        // them away.
        if (logging) Log("SetMaterial", "%s, %s, %s, %s, %g", Rgba(m.Diffuse).c_str(), Rgba(m.Ambient).c_str(),
            Rgba(m.Specular).c_str(), Rgba(m.Emissive).c_str(), double(m.Power));
        s_.material = m;
    }
    Material GetMaterial() const override { return s_.material; }
    void SetLight(int index, const Light& l) override {
        if (logging) Log("SetLight", "%d, %d, %s, %s, %s, (%g, %g, %g), (%g, %g, %g)", index, int(l.Type),
            Rgba(l.Diffuse).c_str(), Rgba(l.Specular).c_str(), Rgba(l.Ambient).c_str(),
            double(l.Position.x), double(l.Position.y), double(l.Position.z), double(l.Direction.x),
            double(l.Direction.y), double(l.Direction.z));
        s_.SetLight(index, l);
    }
    Light GetLight(int index) const override { return s_.GetLight(index); }
    void LightEnable(int index, bool enable) override {
        Log("LightEnable", "%d, %d", index, enable ? 1 : 0);
        s_.LightEnable(index, enable);
    }
    bool GetLightEnable(int index) const override { return s_.GetLightEnable(index); }
    void SetTexture(int stage, Texture* texture) override {
        if (logging) Log("SetTexture", "%d, %s", stage, Ptr(texture).c_str());
        s_.SetTexture(stage, texture);
    }
    Texture* GetTexture(int stage) const override { return s_.GetTexture(stage); }
    void SetFVF(uint32_t fvf) override {
        Log("SetFVF", "0x%X", fvf);
        s_.fvf = fvf;
    }
    uint32_t GetFVF() const override { return s_.fvf; }
    void SetQuadLitArea(const QuadLitArea& area) override {
        Log("SetQuadLitArea", "%g, %g", double(area.side), double(area.corner));
        s_.quadLit = area;
    }
    QuadLitArea GetQuadLitArea() const override { return s_.quadLit; }

    void DrawPrimitiveUP(PrimitiveType type, unsigned primitiveCount, const void* vertices,
                         unsigned stride) override {
        Log("DrawPrimitiveUP", "%d, %u, %u", int(type), primitiveCount, stride);
        // Counted even while logging is off, so DrawCallCount stays right without records.
        ++drawCalls_;
        if (NullDraw* d = NewDraw(NullDraw::Primitive)) {
            d->type = type;
            d->primitiveCount = primitiveCount;
            d->stride = stride;
            // For example, a triangle strip of 2 primitives at stride 24 has 4 vertices and copies
            // 96 bytes; null vertices or zero bytes leave the copy empty.
            const size_t bytes = size_t(VertexCount(type, primitiveCount)) * stride;
            if (vertices && bytes) {
                const uint8_t* p = static_cast<const uint8_t*>(vertices);
                d->vertices.assign(p, p + bytes);
            }
        }
    }
    void DrawMeshSubset(Mesh& mesh, unsigned subset) override {
        if (logging) Log("DrawMeshSubset", "%s, %u", Ptr(&mesh).c_str(), subset);
        ++drawCalls_;
        if (NullDraw* d = NewDraw(NullDraw::MeshSubset)) {
            d->mesh = &mesh;
            d->subset = subset;
            // The mesh is kept by pointer with no copy of its vertices.
            d->stride = Mesh::kStride;
        }
    }
    void DrawScreenQuad(Texture* texture, const ScreenVertex* c, bool deviceBlend) override {
        // Without deviceBlend the quad blends by source alpha over the scene, whatever the
        // device's blend states hold.
        const uint32_t src = deviceBlend ? s_.renderState[RS_SRCBLEND] : uint32_t(BLEND_SRCALPHA);
        const uint32_t dest = deviceBlend ? s_.renderState[RS_DESTBLEND] : uint32_t(BLEND_INVSRCALPHA);
        DrawScreen(NullDraw::ScreenQuad, "DrawScreenQuad", texture, c, 1, src, dest);
    }
    void DrawScreenLayers(Texture* texture, const ScreenVertex* c, int layers) override {
        // Layers always blend with the device's own source and destination blend.
        DrawScreen(NullDraw::ScreenLayers, "DrawScreenLayers", texture, c, layers, s_.renderState[RS_SRCBLEND],
                   s_.renderState[RS_DESTBLEND]);
    }

    // Forget calls only log; the device holds nothing of its own to release.
    void ForgetTexture(Texture* texture) override { if (logging) Log("ForgetTexture", "%s", Ptr(texture).c_str()); }
    void ForgetMesh(Mesh* mesh) override { if (logging) Log("ForgetMesh", "%s", Ptr(mesh).c_str()); }
    PictureMapping Mapping() const override { return mapping; }
    // Nothing is drawn, so there are no pixels to read.
    std::vector<uint32_t> ReadBackBuffer() override { return {}; }
    unsigned DrawCallCount() const override { return drawCalls_; }
    void CountFragments(bool) override {}
    // The same empty vector each time, so the reference stays valid for the device's life.
    const std::vector<FragmentSum>& FragmentSums() const override { return noFragments_; }
    void Finish() override {}

private:
    const std::vector<FragmentSum> noFragments_{};
    DeviceState s_;
    unsigned drawCalls_ = 0;

    static std::string Rgba(const Color& c) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%g, %g, %g, %g)", double(c.r), double(c.g), double(c.b),
                      double(c.a));
        return buf;
    }
    static std::string Ptr(const void* p) {
        // A null pointer logs as "null" rather than whatever %p prints for it.
        if (!p) return "null";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%p", p);
        return buf;
    }

    // Argument 3 is the format and 4 the first value, counting the implicit this as 1, so the
    // compiler checks each Log call's arguments against its format.
    __attribute__((format(printf, 3, 4))) void Log(const char* name, const char* fmt, ...) {
        if (!logging) return;
        if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
        char buf[512];
        va_list ap;
        va_start(ap, fmt);
        // A message longer than 511 characters is cut short, not overflowed.
        std::vsnprintf(buf, sizeof buf, fmt, ap);
        va_end(ap);
        log.push_back(DeviceCall{name, buf});
    }

    void LogName(const char* name) {
        if (!logging) return;
        if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
        log.push_back(DeviceCall{name, ""});
    }

    // Quads on top of the scene, one or laid over each other: the blend they use, and the
    // state every screen quad draws with whatever is in force.
    void DrawScreen(NullDraw::Kind kind, const char* name, Texture* texture, const ScreenVertex* c, int quads,
                    uint32_t src, uint32_t dest) {
        // With no quads, c is never read and zeros are logged instead of the first and third
        // vertex and the first colour.
        const bool any = quads > 0;
        if (logging) Log(name, "%s, %d, (%g, %g), (%g, %g), 0x%08X, %u, %u", Ptr(texture).c_str(), quads,
            any ? double(c[0].x) : 0.0, any ? double(c[0].y) : 0.0, any ? double(c[2].x) : 0.0,
            any ? double(c[2].y) : 0.0, any ? c[0].color : 0u, src, dest);
        // Without a texture or a quad the call is only logged: neither counted nor recorded.
        if (!texture || !any) return;
        ++drawCalls_;
        if (NullDraw* d = NewDraw(kind)) {
            d->texture = texture;
            d->layers = unsigned(quads);
            d->srcBlend = src;
            d->destBlend = dest;
            // These overwrite what NewDraw copied: a screen quad always blends, ignores depth,
            // culls nothing and is unlit.
            d->alphaBlend = 1;
            d->zEnable = d->zWrite = 0;
            d->cull = CULL_NONE;
            d->lighting = 0;
            d->stride = sizeof(ScreenVertex);
            const uint8_t* p = reinterpret_cast<const uint8_t*>(c);
            // Four vertices per quad: 3 layers copy 12 ScreenVertex values.
            d->vertices.assign(p, p + size_t(quads) * 4 * sizeof(ScreenVertex));
        }
    }

    // A draw record with the state in force filled in; null while logging is off.
    NullDraw* NewDraw(NullDraw::Kind kind) {
        if (!logging) return nullptr;
        // Trimming happens before the new record, so the erase cannot move the one returned.
        if (draws.size() >= kDrawLimit) draws.erase(draws.begin(), draws.begin() + kDrawLimit / 2);
        draws.emplace_back();
        // The pointer is into draws and holds only until the next record is added, which may
        // reallocate.
        NullDraw& d = draws.back();
        d.kind = kind;
        // Only stage 0's texture is recorded.
        d.texture = s_.texture[0];
        d.material = s_.material;
        d.fvf = s_.fvf;
        d.srcBlend = s_.renderState[RS_SRCBLEND];
        d.destBlend = s_.renderState[RS_DESTBLEND];
        d.alphaBlend = s_.renderState[RS_ALPHABLENDENABLE];
        d.zEnable = s_.renderState[RS_ZENABLE];
        d.zWrite = s_.renderState[RS_ZWRITEENABLE];
        d.cull = s_.renderState[RS_CULLMODE];
        d.lighting = s_.renderState[RS_LIGHTING];
        d.quadLit = s_.quadLit;
        d.world = s_.world;
        d.view = s_.view;
        d.projection = s_.projection;
        d.viewport = s_.viewport;
        return &d;
    }
};

// The caller owns the device and deletes it.
NullDevice* CreateNullDevice() { return new NullDevice; }

const std::vector<DeviceCall>& NullDeviceLog(NullDevice* device) { return device->log; }

void NullDeviceClearLog(NullDevice* device) {
    // Both records go, so the calls and draws that follow start from empty.
    device->log.clear();
    device->draws.clear();
}

void NullDeviceSetLogging(NullDevice* device, bool on) { device->logging = on; }

const std::vector<NullDraw>& NullDeviceDraws(NullDevice* device) { return device->draws; }

// For example, Lost makes Present and TestCooperativeLevel report Lost and Reset fail until
// another status is set.
void NullDeviceSimulate(NullDevice* device, DeviceStatus status) { device->status = status; }

void NullDeviceSetMapping(NullDevice* device, const PictureMapping& mapping) { device->mapping = mapping; }

}  // namespace plat
