// The device as it drew before the strike's frames took fewer fragments and fewer draws: every
// call goes to the real device, except that screen layers go one quad at a time, quads are
// drawn whole whatever their lit area, and each quad from memory is drawn on its own. The
// picture the cheaper drawing must keep.
#pragma once

#include "platform/video/device.h"

namespace game_run {

// Nearly every call is forwarded to the wrapped device unchanged. Only the lit-area pair,
// DrawScreenLayers and DrawPrimitiveUP behave differently, so a picture from this wrapper shows
// what those three paths alone change.
class AsBeforeDevice final : public plat::Device {
public:
    // Every member dereferences d_ with no check, so it must not be null. No destructor releases
    // it, so the wrapped device must outlive this wrapper.
    explicit AsBeforeDevice(plat::Device* d) : d_(d) {}

    // A lit area set here is dropped, and reading one back gives a default-constructed value. The
    // wrapped device never receives a lit area through this wrapper.
    void SetQuadLitArea(const plat::QuadLitArea&) override {}
    plat::QuadLitArea GetQuadLitArea() const override { return {}; }
    // Layer k uses corners[4k] to corners[4k+3]. With layers 3, twelve vertices are read and three
    // separate DrawScreenQuad calls are made, each with deviceBlend true. With zero or fewer
    // layers, nothing is drawn.
    void DrawScreenLayers(plat::Texture* t, const plat::ScreenVertex* corners, int layers) override {
        for (int k = 0; k < layers; ++k) d_->DrawScreenQuad(t, corners + 4 * k, true);
    }

    void Clear(uint32_t flags, uint32_t argb, float z) override { d_->Clear(flags, argb, z); }
    void BeginScene() override { d_->BeginScene(); }
    void EndScene() override { d_->EndScene(); }
    plat::DeviceStatus Present() override { return d_->Present(); }
    plat::DeviceStatus TestCooperativeLevel() override { return d_->TestCooperativeLevel(); }
    bool Reset() override { return d_->Reset(); }
    void SetRenderState(plat::RenderState s, uint32_t v) override { d_->SetRenderState(s, v); }
    uint32_t GetRenderState(plat::RenderState s) const override { return d_->GetRenderState(s); }
    void SetTextureStageState(int stage, plat::TextureStageState s, uint32_t v) override {
        d_->SetTextureStageState(stage, s, v);
    }
    uint32_t GetTextureStageState(int stage, plat::TextureStageState s) const override {
        return d_->GetTextureStageState(stage, s);
    }
    void SetSamplerState(int sampler, plat::SamplerState s, uint32_t v) override { d_->SetSamplerState(sampler, s, v); }
    uint32_t GetSamplerState(int sampler, plat::SamplerState s) const override { return d_->GetSamplerState(sampler, s); }
    void SetTransform(plat::TransformState s, const plat::Matrix& m) override { d_->SetTransform(s, m); }
    plat::Matrix GetTransform(plat::TransformState s) const override { return d_->GetTransform(s); }
    void SetViewport(const plat::Viewport& vp) override { d_->SetViewport(vp); }
    plat::Viewport GetViewport() const override { return d_->GetViewport(); }
    void KeepToGameScreen(bool on) override { d_->KeepToGameScreen(on); }
    void SetMaterial(const plat::Material& m) override { d_->SetMaterial(m); }
    plat::Material GetMaterial() const override { return d_->GetMaterial(); }
    void SetLight(int i, const plat::Light& l) override { d_->SetLight(i, l); }
    plat::Light GetLight(int i) const override { return d_->GetLight(i); }
    void LightEnable(int i, bool on) override { d_->LightEnable(i, on); }
    bool GetLightEnable(int i) const override { return d_->GetLightEnable(i); }
    void SetTexture(int stage, plat::Texture* t) override { d_->SetTexture(stage, t); }
    plat::Texture* GetTexture(int stage) const override { return d_->GetTexture(stage); }
    void SetFVF(uint32_t fvf) override { d_->SetFVF(fvf); }
    uint32_t GetFVF() const override { return d_->GetFVF(); }
    void DrawPrimitiveUP(plat::PrimitiveType type, unsigned n, const void* v, unsigned stride) override {
        d_->DrawPrimitiveUP(type, n, v, stride);
        // Ending the scene after every primitive pushes out what the wrapped device has held back.
        // Each primitive then reaches the target on its own, before the next call.
        d_->EndScene();  // draws what the device holds back
    }
    void DrawMeshSubset(plat::Mesh& mesh, unsigned subset) override { d_->DrawMeshSubset(mesh, subset); }
    // Single screen quads pass through with the caller's deviceBlend, unlike DrawScreenLayers,
    // which always passes true.
    void DrawScreenQuad(plat::Texture* t, const plat::ScreenVertex* c, bool deviceBlend) override {
        d_->DrawScreenQuad(t, c, deviceBlend);
    }
    void ForgetTexture(plat::Texture* t) override { d_->ForgetTexture(t); }
    void ForgetMesh(plat::Mesh* m) override { d_->ForgetMesh(m); }
    plat::PictureMapping Mapping() const override { return d_->Mapping(); }
    std::vector<uint32_t> ReadBackBuffer() override { return d_->ReadBackBuffer(); }
    // The counts come from the wrapped device, so they include the extra per-quad and
    // per-primitive draws this wrapper causes.
    unsigned DrawCallCount() const override { return d_->DrawCallCount(); }
    void CountFragments(bool on) override { d_->CountFragments(on); }
    const std::vector<plat::FragmentSum>& FragmentSums() const override { return d_->FragmentSums(); }
    void Finish() override { d_->Finish(); }

private:
    plat::Device* d_;
};

}  // namespace game_run
