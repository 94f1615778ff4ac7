// Mesh records: a loaded .x mesh with its materials and textures, and its seven ways to draw.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video/device.h"
#include "platform/geometry/mesh.h"
#include "platform/video/texture.h"

struct XFILE {
    plat::Mesh* lpMesh = nullptr;          // null when nothing is loaded
    uint32_t MatNum = 0;                   // materials, one per subset
    std::vector<plat::Material> lpMat;     // as stored, Ambient replaced by Diffuse
    std::vector<plat::Texture*> lpTex;     // null where there is no texture
};

// Loads FName (relative to the current directory); a file that cannot be read leaves the
// record empty, so it draws nothing.
void LoadMesh(XFILE* XFile, const char* FName);
// While set, LoadMesh offers each file to it first: true when it has filled the record from
// memory itself (the ghost's copy of the round takes a fresh can so, not from the disk).
extern bool (*meshFromMemory)(const char* FName, XFILE* XFile);
// The same into an empty record, its textures from the sheet set of that scale: it touches
// no device, so a loading thread may call it.
void LoadMeshAt(XFILE* XFile, const char* FName, int textureScale);
// Releases what the record holds; safe on an empty record and when called twice.
void ReleaseMesh(XFILE* XFile);

void DrawMesh(XFILE* XFile);
// Draws with the can label lpCanTex[TexNo] in place of the mesh's own textures.
void DrawCanMesh(XFILE* XFile, int TexNo);
void DrawMeshNoMat(XFILE* XFile);
void DrawMeshAlpha(XFILE* XFile, float Rate);
// Lit as its materials, with their emissive colour replaced by glow and diffuse alpha Alpha.
void DrawMeshGlow(XFILE* XFile, const plat::Color& glow, float Alpha);
void DrawMeshRed(XFILE* XFile, int Red, float Alpha);
void DrawMeshDiffuse(XFILE* XFile, float Rate, float Alpha);
