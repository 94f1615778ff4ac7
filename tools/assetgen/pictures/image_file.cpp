/*
 * Turns a floating-point canvas into 8-bit pixels and writes them out, either as an uncompressed
 * 24-bit BMP built byte by byte or as lossless WebP through the platform encoder. Flatten runs
 * first, and its Image feeds WriteBmp, WriteWebp or WriteWebpDifference. Each writer reports a
 * failed write on stderr and returns false.
 */
#include "pictures/image_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "platform/video/image_file.h"

namespace assetgen::pic {

namespace {

// Clamps to 0..1 and rounds to the nearest step, so 0.5 gives lround(127.5) = 128. Values below
// zero pin to 0 and values above one pin to 255.
uint8_t Channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Little-endian, as the BMP header fields are stored. Put32 writes its low half first.
void Put16(std::vector<uint8_t>& o, uint32_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
    Put16(o, v & 0xFFFF);
    Put16(o, v >> 16);
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream state is checked only after the write, so a failed open and a failed write both
    // land here.
    if (!f) {
        std::fprintf(stderr, "pomelane-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

Rgb8 KeyColor(Key key) {
    switch (key) {
        case Key::Magenta: return {255, 0, 255};
        case Key::White: return {255, 255, 255};
        case Key::None: break;
    }
    return {0, 0, 0};
}

Image Flatten(const Canvas& c, Key key) {
    Image im{c.w, c.h, std::vector<Rgb8>(size_t(c.w) * c.h)};
    const Rgb8 k = KeyColor(key);
    for (size_t i = 0; i < im.px.size(); ++i) {
        const Px& p = c.px[i];
        if (key == Key::None) {
            im.px[i] = {Channel(p.r), Channel(p.g), Channel(p.b)};
        } else if (p.a < 0.5f) {
            im.px[i] = k;
        } else {
            Rgb8 o{Channel(p.r / p.a), Channel(p.g / p.a), Channel(p.b / p.a)};
            // An opaque pixel that equals the key would read as transparent, so it is moved to 250
            // in the key's nonzero channels.
            if (o == k) o = key == Key::White ? Rgb8{250, 250, 250} : Rgb8{250, 0, 250};
            im.px[i] = o;
        }
    }
    return im;
}

bool WriteBmp(const std::string& path, const Image& im) {
    // Rows are padded to a multiple of four bytes: a width of 10 needs 30 bytes, and (30+3)&~3
    // gives 32.
    const uint32_t stride = (uint32_t(im.w) * 3 + 3) & ~3u;
    const uint32_t dataSize = stride * uint32_t(im.h);
    std::vector<uint8_t> o;
    o.reserve(54 + dataSize);
    o.push_back('B');
    o.push_back('M');
    // The file size is the 54-byte header (14 for the file header and 40 for the info header) plus
    // the pixel data. The pixel data starts at offset 54.
    Put32(o, 54 + dataSize);
    Put32(o, 0);
    Put32(o, 54);
    Put32(o, 40);  // BITMAPINFOHEADER
    Put32(o, uint32_t(im.w));
    Put32(o, uint32_t(im.h));  // positive: bottom row first
    Put16(o, 1);
    Put16(o, 24);
    Put32(o, 0);  // BI_RGB
    Put32(o, dataSize);
    // 2835 pixels per metre is about 72 dpi.
    Put32(o, 2835);
    Put32(o, 2835);
    Put32(o, 0);
    Put32(o, 0);
    // Image rows run top first, so the loop walks them backwards.
    for (int y = im.h - 1; y >= 0; --y) {
        for (int x = 0; x < im.w; ++x) {
            const Rgb8& p = im.at(x, y);
            o.push_back(p.b);
            o.push_back(p.g);
            o.push_back(p.r);
        }
        for (uint32_t pad = uint32_t(im.w) * 3; pad < stride; ++pad) o.push_back(0);
    }
    return Save(path, o);
}

namespace {

// Alpha is always full here. Blocks the difference writer skips stay zero, which is fully
// transparent.
uint32_t Argb(const Rgb8& p) { return 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

bool WriteWebpPixels(const std::string& path, int w, int h, const std::vector<uint32_t>& argb, bool alpha) {
    // 8 of 9: a twentieth smaller than the default for a tenth more time; 9 takes five times as long.
    constexpr int kEffort = 8;
    if (plat::SaveWebp(path.c_str(), argb.data(), w, h, alpha, kEffort)) return true;
    std::fprintf(stderr, "pomelane-assets: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool WriteWebp(const std::string& path, const Image& im) {
    std::vector<uint32_t> argb(im.px.size());
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = Argb(im.px[i]);
    return WriteWebpPixels(path, im.w, im.h, argb, false);
}

bool WriteWebpDifference(const std::string& path, const Image& im, const Image& base) {
    // Whole blocks of the picture around its changes: the alpha then outlines blocks, not the
    // original's letters the change covers, and the file comes out smaller.
    constexpr int kBlock = 8;
    std::vector<uint32_t> argb(im.px.size(), 0);
    const bool sameSize = base.w == im.w && base.h == im.h;
    for (int by = 0; by < im.h; by += kBlock)
        for (int bx = 0; bx < im.w; bx += kBlock) {
            // Blocks at the edge are clipped, so a width of 1020 leaves a last block of 4 columns.
            const int ey = std::min(by + kBlock, im.h), ex = std::min(bx + kBlock, im.w);
            // A base of another size cannot be compared, so every block counts as changed. The
            // scan stops at the first differing pixel.
            bool changed = !sameSize;
            for (int y = by; y < ey && !changed; ++y)
                for (int x = bx; x < ex && !changed; ++x) changed = !(im.at(x, y) == base.at(x, y));
            if (!changed) continue;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) argb[size_t(y) * im.w + x] = Argb(im.at(x, y));
        }
    return WriteWebpPixels(path, im.w, im.h, argb, true);
}

}  // namespace assetgen::pic
