// Mesh records and their seven ways to draw: they differ only in the material each subset
// is drawn with.
#include "gfx/xfile.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/app_state.h"
#include "round/round_state.h"

using namespace plat;

// This hook is tried before the file; when it is set and returns true, the record comes from it
// and the disk is not read.
bool (*meshFromMemory)(const char* FName, XFILE* XFile) = nullptr;

void LoadMesh(XFILE* XFile, const char* FName) {
    ReleaseMesh(XFile);  // loading over a loaded record would leak it
    if (meshFromMemory && meshFromMemory(FName, XFile)) return;
    LoadMeshAt(XFile, FName, WantedSheetScale());
}

void LoadMeshAt(XFILE* XFile, const char* FName, int textureScale) {
    Mesh* mesh = LoadXMesh(FName);
    if (!mesh) {
        // On failure the record is reset to an empty XFILE, and DrawSubsets skips it through its
        // null mesh check.
        std::fprintf(stderr, "pomelane: cannot load mesh %s\n", FName);
        *XFile = XFILE{};
        return;
    }
    XFile->lpMesh = mesh;
    XFile->MatNum = uint32_t(mesh->materials.size());
    // Gives one material and one texture slot per mesh material; a texture stays null unless a
    // file name is given.
    XFile->lpMat.assign(XFile->MatNum, Material{});
    XFile->lpTex.assign(XFile->MatNum, nullptr);
    for (uint32_t i = 0; i < XFile->MatNum; ++i) {
        const MeshMaterial& m = mesh->materials[i];
        XFile->lpMat[i] = m.material;
        // Ambient takes the diffuse colour, so ambient light tints each subset like the lit
        // colour.
        XFile->lpMat[i].Ambient = m.material.Diffuse;
        // Names are resolved against the current directory, as the file writes them; an .x
        // file of a player's stage may name one beside it instead.
        if (m.textureFile.empty()) continue;
        std::string texture = m.textureFile;
        const std::string beside = (std::filesystem::path(FName).parent_path() / texture).string();
        std::error_code ec;
        // The directory-relative name wins; the one beside the .x file is used only when it exists
        // and the first does not. Failures of exists go to ec and are not thrown.
        if (!std::filesystem::exists(texture, ec) && std::filesystem::exists(beside, ec)) texture = beside;
        XFile->lpTex[i] = LoadMeshTextureFromBmp(texture, textureScale);
    }
}

void ReleaseMesh(XFILE* XFile) {
    // A record without a mesh is left alone, so releasing an empty or already released record does
    // nothing.
    if (!XFile->lpMesh) return;
    for (Texture* t : XFile->lpTex) ReleaseTexture(t);
    XFile->lpTex.clear();
    XFile->lpMat.clear();
    ReleaseMeshObject(XFile->lpMesh);
    XFile->lpMesh = nullptr;
    XFile->MatNum = 0;
}

namespace {

// Subsets that have both a material and geometry.
uint32_t SubsetCount(const XFILE* x) {
    const uint32_t n = uint32_t(x->lpMesh->subsets.size());
    // Extra subsets or extra materials are not drawn: 3 materials and 5 subsets draw 3.
    return x->MatNum < n ? x->MatNum : n;
}

// Draws every subset; material(i) gives the material to set, or null to leave the current one.
template <typename MaterialFor, typename TextureFor>
void DrawSubsets(XFILE* x, MaterialFor material, TextureFor texture) {
    Device* d = app.lpD3DDevice;
    if (!x->lpMesh || !d) return;
    const uint32_t n = SubsetCount(x);
    for (uint32_t i = 0; i < n; ++i) {
        Material m;
        // A false return keeps the device's current material, which is how DrawMeshNoMat draws
        // with whatever was set before.
        if (material(i, &m)) d->SetMaterial(m);
        d->SetTexture(0, texture(i));
        d->DrawMeshSubset(*x->lpMesh, i);
    }
}

}  // namespace

void DrawMesh(XFILE* XFile) {
    DrawSubsets(
        XFile, [&](uint32_t i, Material* m) { *m = XFile->lpMat[i]; return true; },
        [&](uint32_t i) { return XFile->lpTex[i]; });
}

void DrawCanMesh(XFILE* XFile, int TexNo) {
    // Every subset gets can label TexNo in place of the mesh's own textures, or no texture when
    // TexNo is outside 0..9.
    Texture* label = (TexNo >= 0 && TexNo < 10) ? game.lpCanTex[TexNo] : nullptr;
    DrawSubsets(
        XFile, [&](uint32_t i, Material* m) { *m = XFile->lpMat[i]; return true; },
        [&](uint32_t) { return label; });
}

void DrawMeshNoMat(XFILE* XFile) {
    DrawSubsets(
        XFile, [](uint32_t, Material*) { return false; }, [&](uint32_t i) { return XFile->lpTex[i]; });
}

void DrawMeshAlpha(XFILE* XFile, float Rate) {
    DrawSubsets(
        XFile,
        [&](uint32_t i, Material* m) {
            *m = XFile->lpMat[i];
            // Only the diffuse alpha changes; the colours stay the material's.
            m->Diffuse.a = Rate;
            return true;
        },
        [&](uint32_t i) { return XFile->lpTex[i]; });
}

void DrawMeshGlow(XFILE* XFile, const plat::Color& glow, float Alpha) {
    DrawSubsets(
        XFile,
        [&](uint32_t i, Material* m) {
            *m = XFile->lpMat[i];
            m->Diffuse.a = Alpha;
            // Replacing emissive with glow adds that colour to every subset independently of the
            // lights.
            m->Emissive = glow;
            return true;
        },
        [&](uint32_t i) { return XFile->lpTex[i]; });
}

void DrawMeshRed(XFILE* XFile, int Red, float Alpha) {
    DrawSubsets(
        XFile,
        [&](uint32_t i, Material* m) {
            *m = XFile->lpMat[i];
            m->Diffuse.a = Alpha;
            const float e = m->Emissive.r;
            // Red moves emissive red towards 1 in tenths: with 0.2 and Red 5 it becomes 0.2 + 0.8
            // * 5 / 10 = 0.6.
            m->Emissive.r = e + (1.0f - e) * Red / 10;
            return true;
        },
        [&](uint32_t i) { return XFile->lpTex[i]; });
}

void DrawMeshDiffuse(XFILE* XFile, float Rate, float Alpha) {
    DrawSubsets(
        XFile,
        [&](uint32_t i, Material* m) {
            *m = XFile->lpMat[i];
            // Rate scales the diffuse and ambient colours alike; 0.5 halves both, while Alpha
            // replaces their alpha.
            m->Diffuse.r *= Rate;
            m->Diffuse.g *= Rate;
            m->Diffuse.b *= Rate;
            m->Ambient.r *= Rate;
            m->Ambient.g *= Rate;
            m->Ambient.b *= Rate;
            m->Diffuse.a = Alpha;
            m->Ambient.a = Alpha;
            return true;
        },
        [&](uint32_t i) { return XFile->lpTex[i]; });
}
