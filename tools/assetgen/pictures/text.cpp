#include "pictures/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace assetgen::pic {

namespace {

// The builder's open faces: file paths found once per script (regular and bold cut of each face;
// a face with no bold cut of its own is emboldened), fonts opened per size on demand. Japanese
// keeps the original faces, which a line the script's faces cannot set falls back to.
struct FontSet {
    Script script = Script::Japanese;
    std::string path[3][2];
    bool ownBold[3] = {};
    bool heavier[3] = {};  // a bold cut lighter than the original lettering, emboldened further
    std::string japanese[3];
    std::set<std::string> translations;  // the texts set in the script's faces
    std::map<std::tuple<int, int, bool, bool>, TTF_Font*> open;
    std::map<std::string, std::string> covering;  // text -> a face that has all its letters ("" none)
    std::map<std::pair<std::string, int>, TTF_Font*> openFiles;  // those faces, per size
    bool ready = false;
};
FontSet& Fonts() {
    static FontSet set;
    return set;
}

bool HasJapanese(FcPattern* font) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch) return false;
    for (FcChar32 c : {0x3042u, 0x30A2u, 0x6F22u, 0x2605u})  // hiragana, katakana, kanji, star
        if (!FcCharSetHasChar(cs, c)) return false;
    return true;
}

bool FamilyIs(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
    return false;
}

// The file of the first family that is installed and can set Japanese; with exact false, any
// Japanese-capable face fontconfig prefers for the first name.
std::string FindFace(std::initializer_list<const char*> families, bool exact) {
    for (const char* family : families) {
        FcPattern* want = FcPatternCreate();
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
        FcConfigSubstitute(nullptr, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        FcPattern* got = FcFontMatch(nullptr, want, &result);
        std::string path;
        FcChar8* file = nullptr;
        if (got && HasJapanese(got) && (!exact || FamilyIs(got, family)) &&
            FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
        if (got) FcPatternDestroy(got);
        FcPatternDestroy(want);
        if (!path.empty()) return path;
    }
    return {};
}

// A face of the family for the language (fontconfig's name) in the weight asked, or
// fontconfig's nearest sans-serif for it; ownBold tells whether the file found is a bold cut.
std::string FindScriptFace(const char* family, const char* lang, bool bold, bool& ownBold) {
    std::string path;
    for (const char* name : {family, "sans-serif"}) {
        FcPattern* want = FcPatternCreate();
        FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
        FcPatternAddString(want, FC_LANG, reinterpret_cast<const FcChar8*>(lang));
        FcPatternAddInteger(want, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcConfigSubstitute(nullptr, want, FcMatchPattern);
        FcDefaultSubstitute(want);
        FcResult result;
        FcPattern* got = FcFontMatch(nullptr, want, &result);
        FcChar8* file = nullptr;
        int weight = 0;
        if (got && (name != family || FamilyIs(got, family)) && FcPatternGetString(got, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
            ownBold = FcPatternGetInteger(got, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_BOLD;
        }
        if (got) FcPatternDestroy(got);
        FcPatternDestroy(want);
        if (!path.empty()) break;
        std::fprintf(stderr, "pomelane-assets: no %s face found through fontconfig, using sans-serif\n", family);
    }
    return path;
}

// The face at a size; with original, the Japanese face whatever the script.
TTF_Font* Font(Face face, int size, bool bold, bool original) {
    FontSet& f = Fonts();
    bold = bold && f.ownBold[int(face)] && !original;
    const auto key = std::make_tuple(int(face), size, bold, original);
    auto it = f.open.find(key);
    if (it != f.open.end()) return it->second;
    const std::string& path = original ? f.japanese[int(face)] : f.path[int(face)][bold];
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    if (!font) std::fprintf(stderr, "pomelane-assets: cannot open %s: %s\n", path.c_str(), TTF_GetError());
    f.open[key] = font;
    return font;
}

// The coverage of a rendered line, one float per pixel.
struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
};

Mask Render(TTF_Font* font, const std::string& line, int outline) {
    Mask m;
    if (!font || line.empty()) return m;
    TTF_SetFontOutline(font, outline);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontOutline(font, 0);
    if (!s) return m;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return m;
    m.w = c->w;
    m.h = c->h;
    m.a.resize(size_t(m.w) * m.h);
    SDL_LockSurface(c);
    for (int y = 0; y < m.h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < m.w; ++x) m.a[size_t(y) * m.w + x] = (row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return m;
}

void Stamp(Canvas& c, const Mask& m, int ox, int oy, Color top, Color bottom) {
    for (int y = 0; y < m.h; ++y) {
        const Color col = bottom.r < 0 ? top : Mix(top, bottom, m.h > 1 ? float(y) / (m.h - 1) : 0.0f);
        for (int x = 0; x < m.w; ++x) {
            const float a = m.a[size_t(y) * m.w + x];
            const int cx = ox + x, cy = oy + y;
            if (a > 0 && cx >= 0 && cy >= 0 && cx < c.w && cy < c.h) Blend(View(c), cx, cy, col, a);
        }
    }
}

// The code points of UTF-8 text, line breaks left out.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        i += n;
        if (cp != '\n') out.push_back(cp);
    }
    return out;
}

// Whether the font has a glyph for every character of the UTF-8 line.
bool Covers(TTF_Font* font, const std::string& line) {
    for (uint32_t cp : CodePoints(line))
        if (!TTF_GlyphIsProvided32(font, cp)) return false;
    return true;
}

// Whether the text is a translation, lettered in the script's faces where they can set it.
bool Translated(const std::string& text) {
    const FontSet& f = Fonts();
    return f.script != Script::Japanese && f.translations.count(text);
}

// The file of a face that has every letter of the text, fontconfig's first choice among those
// that do (asked once per text); "" when no installed face has them all.
std::string CoveringFace(const std::string& text) {
    FontSet& f = Fonts();
    const auto known = f.covering.find(text);
    if (known != f.covering.end()) return known->second;
    FcCharSet* wanted = FcCharSetCreate();
    for (uint32_t cp : CodePoints(text)) FcCharSetAddChar(wanted, cp);
    FcPattern* want = FcPatternCreate();
    FcPatternAddCharSet(want, FC_CHARSET, wanted);
    FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result;
    FcFontSet* fonts = FcFontSort(nullptr, want, FcFalse, nullptr, &result);
    std::string path;
    for (int i = 0; fonts && i < fonts->nfont && path.empty(); ++i) {
        FcCharSet* cs = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetIsSubset(wanted, cs) &&
            FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<const char*>(file);
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(want);
    FcCharSetDestroy(wanted);
    return f.covering[text] = path;
}

// The face a text is set in, and whether SDL_ttf is to embolden it.
struct Pick {
    TTF_Font* font = nullptr;
    bool embolden = false;
    bool covers = true;  // false: no installed face has every letter of the text
};

// A translation is set in the script's face; the original's words, and a translation that face
// cannot set, in the original face; a text neither can set, in any face that has all its
// letters, so that no letter is drawn as a missing-glyph box.
Pick PickFace(const TextStyle& st, int size, const std::string& text) {
    FontSet& f = Fonts();
    const int i = int(st.face);
    if (Translated(text)) {
        TTF_Font* font = Font(st.face, size, st.bold, false);
        if (font && Covers(font, text)) return {font, st.bold && (!f.ownBold[i] || f.heavier[i]), true};
    }
    TTF_Font* original = Font(st.face, size, st.bold, true);
    if (f.script == Script::Japanese || !original || Covers(original, text)) return {original, st.bold, true};
    const std::string path = CoveringFace(text);
    TTF_Font* font = nullptr;
    if (!path.empty()) {
        TTF_Font*& open = f.openFiles[{path, size}];
        if (!open) open = TTF_OpenFont(path.c_str(), size);
        font = open;
    }
    return font ? Pick{font, st.bold, true} : Pick{original, st.bold, false};
}

// A line lettered at the drawing scale (pick's face is opened at size times that scale).
Canvas RenderLine(const std::string& line, const TextStyle& st, const Pick& pick) {
    const int scale = DrawingScale();
    TTF_Font* font = pick.font;
    if (!font) return {};
    TTF_SetFontStyle(font, pick.embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    const int o = int(std::lround(st.outlineWidth * float(scale)));
    const Mask fill = Render(font, line, 0);
    const Mask edge = o > 0 ? Render(font, line, o) : fill;
    const int dx = int(std::lround(st.shadowDx * float(scale))), dy = int(std::lround(st.shadowDy * float(scale)));
    const int bx = 1 + std::max(0, -dx), by = 1 + std::max(0, -dy);
    Canvas c = Canvas::OfPixels(edge.w + std::abs(dx) + 2, edge.h + std::abs(dy) + 2, scale);
    if (st.shadow.a > 0) Stamp(c, edge, bx + dx, by + dy, st.shadow, {-1, 0, 0, 0});
    if (o > 0) Stamp(c, edge, bx, by, st.outline, {-1, 0, 0, 0});
    Stamp(c, fill, bx + (o > 0 ? o : 0), by + (o > 0 ? o : 0), st.fill, st.fill2);
    return c;
}

Canvas Trim(const Canvas& c) {
    int l = c.w, t = c.h, r = -1, b = -1;
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
            if (c.at(x, y).a > 1.0f / 255) l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
    if (r < 0) return {};
    Canvas out = Canvas::OfPixels(r - l + 1, b - t + 1, c.scale);
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) out.at(x - l, y - t) = c.at(x, y);
    return out;
}

Canvas RenderAt(const std::string& text, const TextStyle& st, int size) {
    const int scale = DrawingScale();
    const Pick pick = PickFace(st, size * scale, text);
    std::vector<Canvas> lines;
    size_t start = 0;
    for (;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(RenderLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), st, pick));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const int skip = (pick.font ? TTF_FontLineSkip(pick.font) : size * scale);
    int w = 0, h = 0;
    for (const Canvas& l : lines) w = std::max(w, l.w);
    for (size_t i = 0; i < lines.size(); ++i) h = std::max(h, int(i) * skip + lines[i].h);
    Canvas all = Canvas::OfPixels(w, h, scale);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Canvas& l = lines[i];
        for (int y = 0; y < l.h; ++y)
            for (int x = 0; x < l.w; ++x) all.at((w - l.w) / 2 + x, int(i) * skip + y) = l.at(x, y);
    }
    return Trim(all);
}

}  // namespace

Script ScriptOf(const std::string& lang) { return lang.rfind("zh", 0) == 0 ? Script::Chinese : Script::Latin; }

bool OpenFonts(Script script) {
    FontSet& f = Fonts();
    if (f.ready && f.script == script) return true;
    CloseFonts();
    if (!FcInit()) {
        std::fprintf(stderr, "pomelane-assets: fontconfig did not start\n");
        return false;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "pomelane-assets: SDL_ttf did not start: %s\n", TTF_GetError());
        return false;
    }
    std::string gothic = FindFace({"VL Gothic", "VL PGothic"}, true);
    if (gothic.empty()) gothic = FindFace({"sans-serif"}, false);
    if (gothic.empty()) {
        std::fprintf(stderr, "pomelane-assets: no Japanese font found through fontconfig (install fonts-vlgothic)\n");
        return false;
    }
    std::string rounded = FindFace({"HG丸ｺﾞｼｯｸM-PRO", "MotoyaLMaru", "Motoya L Maru"}, true);
    if (rounded.empty()) rounded = gothic;
    std::string latin = FindFace({"VL PGothic"}, true);
    if (latin.empty()) latin = gothic;
    auto set = [&f](Face face, const std::string& regular, const std::string& bold, bool ownBold) {
        f.path[int(face)][0] = regular;
        f.path[int(face)][1] = bold;
        f.ownBold[int(face)] = ownBold;
        f.heavier[int(face)] = false;
    };
    set(Face::Gothic, gothic, gothic, false);
    set(Face::Rounded, rounded, rounded, false);
    set(Face::Latin, latin, latin, false);  // words already in Latin letters look the same in every script
    for (Face face : {Face::Gothic, Face::Rounded, Face::Latin}) f.japanese[int(face)] = f.path[int(face)][0];
    if (script == Script::Latin) {
        // A heavy grotesque for the gothic lettering, a round face for the rounded one; the
        // round face's bold is light beside the original's, so it is emboldened once more.
        // Both set Cyrillic and the Latin letters of every European language too.
        bool own = false, ignored = false;
        for (auto [face, family] : {std::pair{Face::Gothic, "DejaVu Sans"}, std::pair{Face::Rounded, "Comfortaa"}}) {
            const std::string bold = FindScriptFace(family, "en", true, own);
            const std::string regular = FindScriptFace(family, "en", false, ignored);
            if (!bold.empty() && !regular.empty()) set(face, regular, bold, own);
        }
        f.heavier[int(Face::Rounded)] = f.ownBold[int(Face::Rounded)];
    }
    if (script == Script::Chinese) {
        // Simplified Chinese in one Hei face for both: Debian has no rounded one. It has no
        // bold cut, so it is emboldened like the original's faces.
        bool own = false;
        const std::string hei = FindScriptFace("WenQuanYi Micro Hei", "zh-cn", false, own);
        if (hei.empty()) std::fprintf(stderr, "pomelane-assets: no Chinese face found (install fonts-wqy-microhei)\n");
        for (Face face : {Face::Gothic, Face::Rounded})
            if (!hei.empty()) set(face, hei, hei, false);
    }
    f.script = script;
    f.ready = true;
    return true;
}

void CloseFonts() {
    FontSet& f = Fonts();
    for (auto& [key, font] : f.open)
        if (font) TTF_CloseFont(font);
    f.open.clear();
    for (auto& [key, font] : f.openFiles)
        if (font) TTF_CloseFont(font);
    f.openFiles.clear();
    if (f.ready) TTF_Quit();
    f.ready = false;
}

Canvas RenderText(const std::string& text, const TextStyle& style) {
    return RenderAt(text, style, std::max(4, int(std::lround(style.size))));
}

namespace {

// The ink of the text at the largest size that fits, and that size.
Canvas Fitted(const std::string& text, const TextStyle& st, float w, float h, int& size) {
    size = std::max(4, int(std::lround(st.size)));
    Canvas ink = RenderAt(text, st, size);
    for (int tries = 0; tries < 8 && ink.w > 0; ++tries) {
        const float fit = std::min(w / (ink.UnitsWide() * st.squeeze), h / ink.UnitsHigh());
        if (fit >= 1 || size <= 4) break;
        size = std::max(4, std::min(size - 1, int(std::floor(size * fit))));
        ink = RenderAt(text, st, size);
    }
    return ink;
}

}  // namespace

int FitSize(const std::string& text, const TextStyle& style, float w, float h) {
    int size = 0;
    Fitted(text, style, w, h, size);
    return size;
}

constexpr float kMostCondensed = 5.0f / 6;

namespace {
std::vector<Fitting>& Fittings() {
    static std::vector<Fitting> list;
    return list;
}
}  // namespace

std::vector<Fitting> TakeFittings() { return std::exchange(Fittings(), {}); }

void SetTranslations(std::set<std::string> texts) { Fonts().translations = std::move(texts); }

float DrawText(const View& v, float x, float y, float w, float h, const std::string& text, TextStyle st,
               Align align) {
    const bool translation = Translated(text);
    const float squeeze = st.squeeze;
    if (translation) {
        // A translation keeps a pixel clear of the picture's border, where the original's
        // wording might reach it. Boxes made for short Japanese words are tight for Latin
        // ones: letters are narrowed by up to a sixth before they are made smaller.
        const float l = std::max(x, 1.0f), t = std::max(y, 1.0f);
        w = std::min(x + w, v.w - 1.0f) - l;
        h = std::min(y + h, v.h - 1.0f) - t;
        x = l;
        y = t;
        st.squeeze *= kMostCondensed;
    }
    int size = 0;
    const Canvas ink = Fitted(text, st, w, h, size);
    if (ink.w == 0) return 0;
    if (translation) st.squeeze = std::clamp(w / ink.UnitsWide(), st.squeeze, st.narrowToFit ? std::max(1.0f, squeeze) : squeeze);
    float dw = ink.UnitsWide() * st.squeeze, dh = ink.UnitsHigh();
    const float shrink = std::min({1.0f, w / dw, h / dh});  // only when even the smallest size overflows
    dw *= shrink;
    dh *= shrink;
    Fittings().push_back({text, st.size, size * shrink, st.squeeze / squeeze, translation, PickFace(st, size, text).covers});
    float dx = x + (w - dw) / 2;
    if (align == Align::Left) dx = x;
    if (align == Align::Right) dx = x + w - dw;
    const float dy = y + (h - dh) / 2;
    if (dw == ink.UnitsWide() && dh == ink.UnitsHigh())
        Draw(v, ink, std::round(dx), std::round(dy), dw, dh);
    else
        Draw(v, ink, dx, dy, dw, dh);
    return float(size);
}

}  // namespace assetgen::pic
