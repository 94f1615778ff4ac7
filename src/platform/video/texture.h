// Textures: ARGB pixels kept in memory (they survive a device reset), uploaded by the device
// when first drawn or after a change. A big loaded picture may live in the device alone once
// uploaded (argb empty meanwhile); the device gives its pixels back before it goes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct Texture {
    // In pixels of the original sheet: the game's source rectangles and texture coordinates.
    int width = 0, height = 0;
    int scale = 1;               // texels per pixel of the original sheet (a higher-resolution set)
    std::vector<uint32_t> argb;  // TexelWidth() * TexelHeight(), top row first
    uint32_t deviceHandle = 0;   // the device backend's own name for it; 0 = not uploaded
    bool dirty = true;           // pixels changed since the last upload
    bool mipmaps = false;        // the device builds a full mip chain (mesh textures)
    bool fixedPixels = false;    // loaded from a file, never written afterwards
    std::string sheet;           // the bitmap path the game loaded it from (empty: made in memory)
    int TexelWidth() const { return width * scale; }
    int TexelHeight() const { return height * scale; }
};

// Reads a BMP file (8-bit palette, 24-bit, 32-bit) into a texture of width x height
// (0 = the bitmap's size rounded up to a power of two). The picture sits 1:1 in the top-left
// corner, the rest is transparent black; pixels exactly equal to colorKey (ARGB, 0 = no key)
// become transparent black. Null when the file cannot be read or decoded.
// Where the current device draws a picture larger than 640 x 480 and the sheet was drawn at a
// higher resolution too (sheet_sets.h), that set is read instead: the texture then has more
// texels (scale), its size and coordinates stay the original sheet's. In a chosen language
// that has words for the sheet, they are laid over the original at the same scale.
Texture* LoadTextureFromBmp(const std::string& path, int width, int height, uint32_t colorKey);

// Reads a BMP file at its own size with a full mip chain, for mesh materials: texture
// coordinates 0..1 span the whole picture. Null when the file cannot be read or decoded.
// Mesh textures carry no words, so no language's copy is looked for; the set is the one the
// current picture wants, or the given scale's (which touches no device, so any thread may
// read with it).
Texture* LoadMeshTextureFromBmp(const std::string& path);
Texture* LoadMeshTextureFromBmp(const std::string& path, int scale);

// The sheet set the current device's picture wants (1 without a device).
int WantedSheetScale();

// A texture of the given size, all transparent black (null for a size below 1), with scale
// texels a pixel.
Texture* CreateTexture(int width, int height, int scale = 1);

// Whether a texture loaded from this bitmap path (as the game names it) is alive now.
bool SheetLoaded(const std::string& sheet);

// Frees the texture (the current device forgets it first); null does nothing.
void ReleaseTexture(Texture* texture);

}  // namespace plat
