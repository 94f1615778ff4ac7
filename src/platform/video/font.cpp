// Text through SDL2_ttf, faces found with fontconfig. Each glyph is rendered once into the
// font's atlas texture; drawing text is then a screen quad per glyph, with no allocation for
// text already seen. Text is laid out with the face at its own size, in game pixels, and its
// glyphs are rendered at the picture's scale, so that text is sharp on a large picture and
// sits where it always did.
#include "platform/video/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/video/device.h"
#include "platform/video/texture.h"
#include "platform/system/translate.h"

namespace plat {
namespace {

constexpr const char* kRoundedFace = "HG丸ｺﾞｼｯｸM-PRO";

// The fontconfig language a face must cover for text in the catalog language code ("" the
// original Japanese): "zh_CN" -> "zh-cn", "pt_BR" -> "pt".
std::string FontLanguage(const std::string& code) {
    if (code.empty()) return "ja";
    if (code.rfind("zh_", 0) == 0 && code.size() == 5) {
        std::string lang = "zh-" + code.substr(3);
        for (char& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
        return lang;
    }
    if (code == "zh") return "zh-cn";
    return code.substr(0, code.find('_'));
}

// Whether the face can show text in the fontconfig language lang.
bool CoversLanguage(FcPattern* font, const std::string& lang) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(lang.c_str())) != FcLangDifferentLang;
}

// The file of the best match for family (null family: any face for lang); empty when none, or
// when covering is set and the match cannot show that language. With bold, a bold cut is asked
// for, and *ownBold tells whether the file is one.
std::string MatchFontFile(const char* family, const std::string& lang, bool covering, bool bold = false,
                          bool* ownBold = nullptr) {
    FcPattern* pattern = FcPatternCreate();
    if (family) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path &&
            (!covering || CoversLanguage(match, lang))) {
            file = reinterpret_cast<const char*>(path);
            int weight = 0;
            if (ownBold)
                *ownBold = bold && FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
                           weight >= FC_WEIGHT_BOLD;
        }
        FcPatternDestroy(match);
    }
    return file;
}

}  // namespace

const char* FontFamilyFor(const std::string& face, const std::string& code) {
    const bool chinese = code.rfind("zh", 0) == 0;
    if (face.empty()) return code.empty() ? "VL Gothic" : chinese ? "WenQuanYi Micro Hei" : "VL PGothic";
    if (face == kRoundedFace) return code.empty() ? "MotoyaLMaru" : chinese ? "WenQuanYi Micro Hei" : "Comfortaa";
    return face.c_str();
}

namespace {

// The face for the language chosen, falling back to any face for that language, then any face.
// A translation asks for the face's own bold cut where it has one (*ownBold); the original's
// faces have none and are emboldened, as before.
std::string FindFontFile(const std::string& face, bool bold, bool* ownBold) {
    *ownBold = false;
    if (!FcInit()) return {};
    const std::string lang = FontLanguage(language.code);
    std::string file = MatchFontFile(FontFamilyFor(face, language.code), lang, true, bold && !language.code.empty(), ownBold);
    if (file.empty()) file = MatchFontFile(nullptr, lang, true);
    if (file.empty()) file = MatchFontFile(nullptr, lang, false);
    return file;
}

// The file of a face that has a glyph for cp, fontconfig's first choice among those that do;
// empty when no installed face has one.
std::string FallbackFontFile(uint32_t cp) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    std::string file;
    for (int i = 0; fonts && i < fonts->nfont && file.empty(); ++i) {
        FcCharSet* chars = nullptr;
        FcChar8* path = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, cp) &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
    }
    if (fonts) FcFontSetDestroy(fonts);
    return file;
}

// Next code point of UTF-8 text at *i (advanced); malformed bytes read as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t* i) {
    const unsigned char c = static_cast<unsigned char>(s[(*i)++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (*i >= s.size() || (static_cast<unsigned char>(s[*i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (static_cast<unsigned char>(s[(*i)++]) & 0x3F);
    }
    return cp;
}

}  // namespace

constexpr int kMaxAtlasSide = 2048;

struct FontImpl {
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // in the atlas, in raster pixels
        int offsetX = 0;                 // of the picture from the pen position, in raster pixels
        int advance = 0;                 // in game pixels
        float scale = 1;                 // raster pixels per game pixel
    };

    TTF_Font* ttf = nullptr;  // at the game's size: the layout
    std::string file;
    // The faces at the picture's scale, for the glyphs' pictures, by the face at the game's size.
    float rasterScale = 1;
    std::unordered_map<TTF_Font*, TTF_Font*> rasters;
    int pointSize = 0;
    int lineHeight = 0;
    // Faces opened for letters the font's own face lacks, by file; a null entry is a file that
    // would not open.
    std::unordered_map<std::string, TTF_Font*> fallbacks;
    Texture* atlas = nullptr;
    int packX = 0, packY = 0, packRowHeight = 0;
    std::unordered_map<uint32_t, Glyph> glyphs;

    ~FontImpl() {
        ReleaseTexture(atlas);
        for (auto& [file, face] : fallbacks)
            if (face) TTF_CloseFont(face);
        CloseRasters();
        if (ttf) TTF_CloseFont(ttf);
    }

    // An atlas for glyphs of this line height: a dozen rows of them at first, which holds the
    // texts of a screen or two; it doubles when a text needs more room. A full-size atlas for
    // each font cost 4 MB, and as much again in a software renderer's copy.
    void MakeAtlasFor(int height) {
        int side = 256;
        while (side < height * 12 && side < kMaxAtlasSide) side *= 2;
        MakeAtlas(side);
    }

    void MakeAtlas(int side) {
        ReleaseTexture(atlas);
        atlas = CreateTexture(side, side);
        glyphs.clear();
        packX = packY = packRowHeight = 0;
    }

    void CloseRasters() {
        for (auto& [face, raster] : rasters)
            if (raster) TTF_CloseFont(raster);
        rasters.clear();
    }

    // Renders glyphs at scale from now on.
    void SetRasterScale(float scale) {
        if (scale == rasterScale) return;
        CloseRasters();
        rasterScale = scale;
        MakeAtlasFor(int(std::lround(float(lineHeight) * scale)));
    }

    // A face (the font's own or a fallback) at the raster scale; the face itself at scale 1, or
    // when it cannot be opened at that size.
    TTF_Font* RasterFor(TTF_Font* face) {
        if (rasterScale == 1.0f) return face;
        auto it = rasters.find(face);
        if (it == rasters.end()) {
            std::string path = face == ttf ? file : std::string();
            for (const auto& [fallbackFile, fallback] : fallbacks)
                if (fallback == face) path = fallbackFile;
            TTF_Font* raster =
                path.empty() ? nullptr : TTF_OpenFont(path.c_str(), std::max(1, int(std::lround(float(pointSize) * rasterScale))));
            if (raster) TTF_SetFontStyle(raster, TTF_GetFontStyle(face));
            it = rasters.emplace(face, raster).first;
        }
        return it->second ? it->second : face;
    }

    // The face that draws cp: the font's own, or one fontconfig says has it (a letter of another
    // script, a symbol), at the same size and weight. Null when no installed face has it: the
    // letter is then left out rather than drawn as a missing-glyph box.
    TTF_Font* FaceFor(uint32_t cp) {
        if (cp < 0x20 || TTF_GlyphIsProvided32(ttf, cp)) return ttf;
        const std::string file = FallbackFontFile(cp);
        if (file.empty()) return nullptr;
        auto it = fallbacks.find(file);
        if (it == fallbacks.end()) {
            TTF_Font* face = TTF_OpenFont(file.c_str(), pointSize);
            if (face) TTF_SetFontStyle(face, TTF_GetFontStyle(ttf));
            it = fallbacks.emplace(file, face).first;
        }
        return it->second && TTF_GlyphIsProvided32(it->second, cp) ? it->second : nullptr;
    }

    void ClearAtlas() {
        std::fill(atlas->argb.begin(), atlas->argb.end(), 0u);
        atlas->dirty = true;
        glyphs.clear();
        packX = packY = packRowHeight = 0;
    }

    // The glyph of cp, rendered into the atlas on first use; null when the atlas is full.
    const Glyph* Find(uint32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return &it->second;
        Glyph g;
        TTF_Font* face = FaceFor(cp);
        if (!face) return &glyphs.emplace(cp, g).first->second;
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GetFontStyle(face) & TTF_STYLE_BOLD) {
            // A synthesised bold face steps one pixel wider than the regular one, as the
            // desktop's does; SDL_ttf's own bold advance is far wider and runs texts past
            // the boxes laid out for them.
            TTF_SetFontStyle(face, TTF_STYLE_NORMAL);
            if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance + 1;
            TTF_SetFontStyle(face, TTF_STYLE_BOLD);
            TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance);
        } else if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            g.advance = advance;
        }
        TTF_Font* raster = RasterFor(face);
        g.scale = raster == face ? 1.0f : rasterScale;
        if (raster != face) TTF_GlyphMetrics32(raster, cp, &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* pic = TTF_RenderGlyph32_Blended(raster, cp, SDL_Color{255, 255, 255, 255});
        if (pic) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(pic, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(pic);
            if (argb && !Place(argb, &g)) {
                SDL_FreeSurface(argb);
                return nullptr;
            }
            if (argb) SDL_FreeSurface(argb);
            g.offsetX = minx < 0 ? minx : 0;
        }
        return &glyphs.emplace(cp, g).first->second;
    }

    // Copies the glyph picture into the atlas, one pixel apart from its neighbours.
    bool Place(SDL_Surface* pic, Glyph* g) {
        const int w = pic->w, h = pic->h;
        if (w > atlas->width || h > atlas->height) return true;  // never fits: drawn as nothing
        if (packX + w > atlas->width) {
            packX = 0;
            packY += packRowHeight + 1;
            packRowHeight = 0;
        }
        if (packY + h > atlas->height) return false;
        SDL_LockSurface(pic);
        for (int y = 0; y < h; ++y) {
            const uint32_t* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic->pixels) +
                                                                    size_t(y) * size_t(pic->pitch));
            uint32_t* dst = &atlas->argb[size_t(packY + y) * size_t(atlas->width) + size_t(packX)];
            for (int x = 0; x < w; ++x) dst[x] = (src[x] & 0xFF000000u) | 0x00FFFFFFu;
        }
        SDL_UnlockSurface(pic);
        g->x = packX;
        g->y = packY;
        g->w = w;
        g->h = h;
        packX += w + 1;
        if (h > packRowHeight) packRowHeight = h;
        atlas->dirty = true;
        return true;
    }

    // Makes sure every glyph of text is in the atlas: a full atlas grows, and one at its
    // largest starts afresh, once.
    void Prepare(const std::string& text) {
        for (bool cleared = false;;) {
            bool full = false;
            for (size_t i = 0; i < text.size() && !full;) {
                const uint32_t cp = NextCodePoint(text, &i);
                if (cp != '\n' && cp != '\r' && !Find(cp)) full = true;
            }
            if (!full || cleared) return;
            if (atlas->width < kMaxAtlasSide) {
                MakeAtlas(atlas->width * 2);
            } else {
                ClearAtlas();
                cleared = true;
            }
        }
    }

    int LineWidth(const std::string& text, size_t begin, size_t end) {
        int width = 0;
        for (size_t i = begin; i < end;) {
            const uint32_t cp = NextCodePoint(text, &i);
            if (cp == '\r') continue;
            if (const Glyph* g = Find(cp)) width += g->advance;
        }
        return width;
    }
};

Font::Font(const std::string& face, int height, int weight) : impl_(new FontImpl) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::fprintf(stderr, "pomelane: cannot start the font renderer: %s\n", TTF_GetError());
        return;
    }
    bool ownBold = false;
    const std::string file = FindFontFile(face, weight >= 600, &ownBold);
    if (file.empty()) {
        std::fprintf(stderr, "pomelane: no font found for face \"%s\"\n", face.c_str());
        return;
    }
    if (height < 1) height = 1;
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), height);
    if (!ttf) {
        std::fprintf(stderr, "pomelane: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
        return;
    }
    // The height names the character cell (ascent plus descent), not the em square.
    const int cell = TTF_FontHeight(ttf);
    if (cell > 0 && cell != height) {
        const int size = (height * height + cell / 2) / cell;
        TTF_SetFontSize(ttf, size > 0 ? size : 1);
    }
    if (weight >= 600 && !ownBold) TTF_SetFontStyle(ttf, TTF_STYLE_BOLD);
    impl_->ttf = ttf;
    impl_->file = file;
    impl_->pointSize = cell > 0 && cell != height ? std::max(1, (height * height + cell / 2) / cell) : height;
    impl_->lineHeight = TTF_FontHeight(ttf);
    impl_->MakeAtlasFor(impl_->lineHeight);
}

Font::~Font() = default;

bool Font::Valid() const { return impl_->ttf && impl_->atlas; }

int Font::LineHeight() const { return impl_->lineHeight; }

namespace {

// Marks that close a phrase: a line does not start with one.
bool ClosesPhrase(uint32_t cp) {
    switch (cp) {
        case 0x3001: case 0x3002: case 0xFF0C: case 0xFF0E: case 0xFF01: case 0xFF1F: case 0xFF09: case 0x300D:
        case 0x300F: case 0x30FC: case '.': case ',': case '!': case '?': case ')': case ':': case ';':
            return true;
        default: return false;
    }
}

}  // namespace

std::string Font::Wrap(const std::string& text, long width) {
    if (!Valid()) return text;
    FontImpl& f = *impl_;
    f.Prepare(text);
    std::string out;
    long lineWidth = 0;
    size_t lineStart = 0;           // in out
    size_t lastSpace = std::string::npos;  // in out, on the current line
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodePoint(text, &i);
        if (cp == '\n') {
            out += '\n';
            lineStart = out.size();
            lineWidth = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const FontImpl::Glyph* g = f.Find(cp);
        const long advance = g ? g->advance : 0;
        if (lineWidth + advance > width && out.size() > lineStart && cp != ' ' && !ClosesPhrase(cp)) {
            if (lastSpace != std::string::npos) {
                out[lastSpace] = '\n';
                lineStart = lastSpace + 1;
                lineWidth = f.LineWidth(out, lineStart, out.size());
            } else {
                out += '\n';
                lineStart = out.size();
                lineWidth = 0;
            }
            lastSpace = std::string::npos;
        }
        if (cp == ' ') lastSpace = out.size();
        out.append(text, at, i - at);
        lineWidth += advance;
    }
    return out;
}

long Font::TextWidth(const std::string& text) {
    if (!Valid()) return 0;
    FontImpl& f = *impl_;
    f.Prepare(text);
    long widest = 0;
    for (size_t begin = 0; begin <= text.size();) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        widest = std::max<long>(widest, f.LineWidth(text, begin, end));
        begin = end + 1;
    }
    return widest;
}

void Font::DrawText(const std::string& text, const Rect& rect, uint32_t format, uint32_t color) {
    Device* device = CurrentDevice();
    if (!Valid() || !device) return;
    FontImpl& f = *impl_;
    const PictureMapping m = device->Mapping();
    f.SetRasterScale(std::min(m.scaleX, m.scaleY));
    if (!f.atlas) return;
    f.Prepare(text);
    const bool clip = !(format & DT_NOCLIP);
    const float iw = 1.0f / float(f.atlas->width), ih = 1.0f / float(f.atlas->height);
    long y = rect.top;
    for (size_t lineBegin = 0; lineBegin <= text.size();) {
        size_t lineEnd = text.find('\n', lineBegin);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        long x = rect.left;
        if (format & DT_CENTER) x += (rect.right - rect.left - f.LineWidth(text, lineBegin, lineEnd)) / 2;
        for (size_t i = lineBegin; i < lineEnd;) {
            const uint32_t cp = NextCodePoint(text, &i);
            if (cp == '\r') continue;
            const FontImpl::Glyph* g = f.Find(cp);
            if (!g) continue;
            if (g->w > 0) {
                const float s = g->scale;  // raster pixels per game pixel
                float x0 = float(x) + float(g->offsetX) / s, y0 = float(y);
                float x1 = x0 + float(g->w) / s, y1 = y0 + float(g->h) / s;
                float u0 = float(g->x), v0 = float(g->y), u1 = u0 + float(g->w), v1 = v0 + float(g->h);
                if (clip) {
                    const float cl = float(rect.left), ct = float(rect.top);
                    const float cr = float(rect.right), cb = float(rect.bottom);
                    if (x0 < cl) { u0 += (cl - x0) * s; x0 = cl; }
                    if (y0 < ct) { v0 += (ct - y0) * s; y0 = ct; }
                    if (x1 > cr) { u1 -= (x1 - cr) * s; x1 = cr; }
                    if (y1 > cb) { v1 -= (y1 - cb) * s; y1 = cb; }
                }
                if (x1 > x0 && y1 > y0) {
                    const ScreenVertex q[4] = {{x0, y0, color, u0 * iw, v0 * ih},
                                               {x1, y0, color, u1 * iw, v0 * ih},
                                               {x1, y1, color, u1 * iw, v1 * ih},
                                               {x0, y1, color, u0 * iw, v1 * ih}};
                    device->DrawScreenQuad(f.atlas, q, false);
                }
            }
            x += g->advance;
        }
        y += f.lineHeight;
        lineBegin = lineEnd + 1;
    }
}

// The atlas lives in memory and survives a reset; nothing to do.
void Font::OnLostDevice() {}
void Font::OnResetDevice() {}

Font* CreateFont(const std::string& face, int height, int weight) {
    Font* font = new Font(face, height, weight);
    if (!font->Valid()) {
        delete font;
        return nullptr;
    }
    return font;
}

void ReleaseFont(Font* font) { delete font; }

}  // namespace plat
