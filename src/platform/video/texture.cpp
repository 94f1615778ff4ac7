// Bitmaps into textures. SDL decodes the BMP (palette, 16-, 24- and 32-bit, top-down or
// bottom-up); the pixels are kept opaque, as the game never relies on bitmap alpha.
#include "platform/video/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/video/device.h"
#include "platform/video/image_file.h"
#include "platform/video/sheet_sets.h"
#include "platform/system/translate.h"

namespace plat {
namespace {

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v && p < (1 << 30)) p <<= 1;
    return p;
}

struct Picture {
    int width = 0, height = 0;  // in texels
    int scale = 1;              // texels per pixel of the original sheet
    std::vector<uint32_t> argb;
};

// A damaged header may claim an enormous picture: refuse it before anything is allocated.
bool PlausibleSize(SDL_RWops* in) {
    uint8_t h[26] = {};
    const size_t got = SDL_RWread(in, h, 1, sizeof h);
    SDL_RWseek(in, 0, RW_SEEK_SET);
    if (got < sizeof h || h[0] != 'B' || h[1] != 'M') return true;  // SDL tells what is wrong
    const uint32_t infoSize = uint32_t(h[14]) | uint32_t(h[15]) << 8 | uint32_t(h[16]) << 16 | uint32_t(h[17]) << 24;
    if (infoSize < 40) return true;
    auto s32 = [&](int at) {
        return int32_t(uint32_t(h[at]) | uint32_t(h[at + 1]) << 8 | uint32_t(h[at + 2]) << 16 | uint32_t(h[at + 3]) << 24);
    };
    const int64_t w = s32(18), hgt = s32(22);
    const int64_t pixels = (w < 0 ? -w : w) * (hgt < 0 ? -hgt : hgt);
    return pixels <= int64_t(8192) * 8192;
}

bool DecodeBmpFile(const std::string& path, Picture* out) {
    SDL_RWops* in = SDL_RWFromFile(path.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "pomelane: cannot open bitmap %s\n", path.c_str());
        return false;
    }
    if (!PlausibleSize(in)) {
        std::fprintf(stderr, "pomelane: bitmap %s claims an impossible size\n", path.c_str());
        SDL_RWclose(in);
        return false;
    }
    SDL_Surface* file = SDL_LoadBMP_RW(in, 1);
    if (!file) {
        std::fprintf(stderr, "pomelane: cannot read bitmap %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(file);
    if (!pic) {
        std::fprintf(stderr, "pomelane: cannot decode bitmap %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    out->width = pic->w;
    out->height = pic->h;
    out->argb.resize(size_t(pic->w) * size_t(pic->h));
    SDL_LockSurface(pic);
    for (int y = 0; y < pic->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic->pixels) +
                                                                size_t(y) * size_t(pic->pitch));
        uint32_t* dst = &out->argb[size_t(y) * size_t(pic->w)];
        for (int x = 0; x < pic->w; ++x) dst[x] = row[x] | 0xFF000000u;
    }
    SDL_UnlockSurface(pic);
    SDL_FreeSurface(pic);
    return out->width > 0 && out->height > 0;
}

bool FileExists(const std::string& path) {
    SDL_RWops* f = SDL_RWFromFile(path.c_str(), "rb");
    if (f) SDL_RWclose(f);
    return f != nullptr;
}

// The sheet's copy at a higher scale, when there is one and it decodes to whole pixels of
// the original.
bool DecodeScaled(const std::string& path, int scale, Picture* out) {
    const std::string file = ScaledSheetPath(path, scale);
    if (!FileExists(file)) return false;
    Picture pic;
    if (!LoadWebp(file, &pic.argb, &pic.width, &pic.height)) return false;
    if (pic.width % scale != 0 || pic.height % scale != 0) {
        std::fprintf(stderr, "pomelane: %s is not %d times a sheet's size; the original is used\n", file.c_str(), scale);
        return false;
    }
    for (uint32_t& p : pic.argb) p |= 0xFF000000u;
    pic.scale = scale;
    *out = std::move(pic);
    return true;
}

// The sheet as drawn at a scale: the original BMP at 1, its copy above.
bool DecodeSheet(const std::string& path, int scale, Picture* out) {
    return scale > 1 ? DecodeScaled(path, scale, out) : DecodeBmpFile(path, out);
}

// A language's sheet at a scale: its words (the pixels that differ) over the original's.
bool DecodeWords(const std::string& words, const std::string& path, int scale, Picture* out) {
    const std::string file = ScaledSheetPath(words, scale);
    if (!FileExists(file)) return false;
    Picture local;
    if (!LoadWebp(file, &local.argb, &local.width, &local.height) || !DecodeSheet(path, scale, out)) return false;
    if (local.width != out->width || local.height != out->height) {
        std::fprintf(stderr, "pomelane: %s does not match the original's size; the original is used\n", file.c_str());
        return false;
    }
    for (size_t i = 0; i < local.argb.size(); ++i)
        if (local.argb[i] >> 24) out->argb[i] = local.argb[i] | 0xFF000000u;
    return true;
}

// The original picture in the set of that scale where it has one, else at its own size.
bool DecodeOriginal(const std::string& path, int scale, Picture* out) {
    // A player's stage may bring PNG and JPEG textures; they have no sets at other scales.
    const size_t dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? "" : path.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
        out->scale = 1;
        return LoadPicture(path, &out->argb, &out->width, &out->height);
    }
    if (scale > 1 && DecodeScaled(path, scale, out)) return true;
    return DecodeBmpFile(path, out);
}

// The player's language's sheet where it has words for it, else the original; each in the set
// the picture wants where it was drawn, else at the original's size. A damaged file falls
// back to the next. Only the one chosen is read.
bool DecodeBmp(const std::string& path, Picture* out) {
    const int scale = WantedSheetScale();
    const std::string words = LocalizedPicturePath(path);
    if (words != path) {
        if (scale > 1 && DecodeWords(words, path, scale, out)) return true;
        if (DecodeWords(words, path, 1, out)) return true;
    }
    return DecodeOriginal(path, scale, out);
}

// The textures loaded from bitmaps and not yet freed.
std::vector<const Texture*> liveSheets;

}  // namespace

bool SheetLoaded(const std::string& sheet) {
    return std::any_of(liveSheets.begin(), liveSheets.end(), [&](const Texture* t) { return t->sheet == sheet; });
}

Texture* LoadTextureFromBmp(const std::string& path, int width, int height, uint32_t colorKey) {
    Picture pic;
    if (!DecodeBmp(path, &pic)) return nullptr;
    const int s = pic.scale;
    const int texW = width > 0 ? width : NextPowerOfTwo(pic.width / s);
    const int texH = height > 0 ? height : NextPowerOfTwo(pic.height / s);
    Texture* tex = nullptr;
    if (texW * s == pic.width && texH * s == pic.height) {
        // The picture fills the texture: its pixels are taken over rather than copied, which
        // spares a second 16 MiB at once for a large sheet drawn at twice the resolution.
        tex = new Texture;
        tex->width = texW;
        tex->height = texH;
        tex->scale = s;
        tex->argb = std::move(pic.argb);
        if (colorKey != 0)
            for (uint32_t& p : tex->argb) p = p == colorKey ? 0u : p;
    } else {
        tex = CreateTexture(texW, texH, s);
        if (!tex) return nullptr;
        // 1:1 into the top-left corner; a texture smaller than the bitmap keeps what fits.
        const int w = std::min(pic.width, tex->TexelWidth()), h = std::min(pic.height, tex->TexelHeight());
        for (int y = 0; y < h; ++y) {
            const uint32_t* src = &pic.argb[size_t(y) * size_t(pic.width)];
            uint32_t* dst = &tex->argb[size_t(y) * size_t(tex->TexelWidth())];
            for (int x = 0; x < w; ++x) dst[x] = (colorKey != 0 && src[x] == colorKey) ? 0u : src[x];
        }
    }
    tex->fixedPixels = true;
    tex->sheet = path;
    liveSheets.push_back(tex);
    return tex;
}

int WantedSheetScale() {
    const Device* d = CurrentDevice();
    if (!d) return 1;
    const PictureMapping m = d->Mapping();
    return SheetScaleFor(std::min(m.scaleX, m.scaleY));
}

Texture* LoadMeshTextureFromBmp(const std::string& path) { return LoadMeshTextureFromBmp(path, WantedSheetScale()); }

Texture* LoadMeshTextureFromBmp(const std::string& path, int scale) {
    Picture pic;
    if (!DecodeOriginal(path, scale, &pic)) return nullptr;
    Texture* tex = new Texture;
    tex->width = pic.width / pic.scale;
    tex->height = pic.height / pic.scale;
    tex->scale = pic.scale;
    tex->argb = std::move(pic.argb);
    tex->mipmaps = true;
    tex->fixedPixels = true;
    return tex;
}

Texture* CreateTexture(int width, int height, int scale) {
    if (width < 1 || height < 1 || scale < 1) return nullptr;
    Texture* tex = new Texture;
    tex->width = width;
    tex->height = height;
    tex->scale = scale;
    tex->argb.assign(size_t(tex->TexelWidth()) * size_t(tex->TexelHeight()), 0u);
    return tex;
}

void ReleaseTexture(Texture* texture) {
    if (!texture) return;
    if (Device* d = CurrentDevice()) d->ForgetTexture(texture);
    liveSheets.erase(std::remove(liveSheets.begin(), liveSheets.end(), texture), liveSheets.end());
    delete texture;
}

}  // namespace plat
