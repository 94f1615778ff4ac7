// The desktop icons: the logo's umbrella swinging at its red can on the logo's sunny badge.
// Each size is drawn at its own resolution, with outlines kept at least a pixel wide and the
// small sizes stripped to the shapes that still read (a plain canopy, a can with one band).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assetgen.h"
#include "pictures/art.h"
#include "platform/video/image_file.h"

namespace assetgen {

namespace fs = std::filesystem;
using namespace pic;

namespace {

// Point p in a frame centred at c and turned by angle (radians, clockwise on screen).
P Turn(P p, P c, float angle) {
    const P d = p - c;
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {d.x * cs + d.y * sn, -d.x * sn + d.y * cs};
}

// Drawn in a 48-unit frame scaled to size pixels.
Canvas DrawIcon(int size) {
    Canvas c(size, size);
    const View v(c);
    const float k = size / 48.0f;
    const bool small = size <= 32;
    // Outline width in pixels: at 16 a full pixel of ink would eat the shapes.
    const float ink = size <= 16 ? 0.7f : std::max(1.0f, 1.4f * k);
    auto at = [k](float x, float y) { return P{x * k, y * k}; };

    // The badge.
    const P mid = at(24, 24);
    Shape(v, [&](P p) { return sdf::Circle(p, mid, 23.5f * k); }, small ? Rgb(0xA04A08) : kInk);
    Shape(v, [&](P p) { return sdf::Circle(p, mid, 23.5f * k - ink); },
          Radial{at(17, 13), 30 * k, Rgb(0xFFF2A8), Rgb(0xFFA828)});

    // The umbrella, its canopy high, its handle low on the left, as in the swing.
    const P uc = at(24.5f, 7.5f);  // the canopy's tip
    const float ua = 0.5f, ur = 12.5f * k;
    auto canopy = [&](P p) {
        const P q = Turn(p, uc, ua);
        float d = std::max(sdf::Circle(q, {0, ur}, ur), q.y - ur);
        const int scallops = small ? 2 : 4;
        for (int i = 0; i < scallops; ++i) {
            const float rr = ur / scallops;
            d = std::max(d, -sdf::Circle(q, {-ur + rr + i * 2 * rr, ur + rr * 0.25f}, rr));
        }
        return d;
    };
    const float shaftW = std::max(0.55f, 1.1f * k);
    auto shaft = [&](P p) {
        const P q = Turn(p, uc, ua);
        float d = sdf::Segment(q, {0, ur}, {0, 2.05f * ur}, shaftW);
        d = std::min(d, std::max(sdf::Ring(q, {-0.22f * ur, 2.05f * ur}, 0.22f * ur, shaftW), 2.05f * ur - q.y));
        return d;
    };
    Shape(v, [&](P p) { return std::min(canopy(p), shaft(p)) - ink; }, kInk);
    Shape(v, shaft, Rgb(0x8A5A30));
    Shape(v, canopy, [&](P p) {
        const P q = Turn(p, uc, ua);
        const float a = std::atan2(q.y - ur, q.x);  // -pi..0 over the canopy
        const int seg = int(std::floor((a + kPi) / (kPi / (small ? 2 : 4))));
        const Color base = small ? (seg == 0 ? Rgb(0x2C7CE8) : Rgb(0x5AA8FF)) : (seg % 2) ? Rgb(0xF8F8F4) : Rgb(0x3C8CF0);
        return Scale(base, 0.8f + 0.2f * std::clamp((ur - q.y) / ur, 0.0f, 1.0f));
    });

    // The can, bottom right, tipping over from the hit.
    const P cc = at(32.5f, 31.5f);
    const float ca = 0.3f, hw = 6.6f * k, hh = 10 * k;
    auto body = [&](P p) { return sdf::Box(Turn(p, cc, ca), -hw, -hh, hw, hh, 2.2f * k); };
    Shape(v, [&](P p) { return body(p) - ink; }, kInk);
    Shape(v, body, [&](P p) {
        const P q = Turn(p, cc, ca);
        const float u = q.x / hw;
        const bool band = std::fabs(q.y - hh * 0.1f) < hh * 0.2f;
        const Color base = band ? Rgb(0xF8F4E8) : Rgb(0xE83828);
        const float shade = 0.78f + 0.22f * std::cos((u - 0.3f) * 1.3f) + (std::fabs(u + 0.4f) < 0.15f ? 0.15f : 0.0f);
        return Color{std::min(1.0f, base.r * shade), std::min(1.0f, base.g * shade), std::min(1.0f, base.b * shade), 1};
    });
    // The lid, and its opening where there is room for it.
    Shape(v, [&](P p) { return sdf::Ellipse(Turn(p, cc, ca), {0, -hh + 1.6f * k}, hw - 1.2f * k, 1.9f * k); },
          Rgb(0xD0D4DC));
    if (!small)
        Shape(v, [&](P p) { return sdf::Ellipse(Turn(p, cc, ca), {hw * 0.25f, -hh + 1.6f * k}, hw * 0.3f, 0.8f * k); },
              Rgb(0x6A707C));
    return c;
}

bool WriteIcon(const fs::path& path, const Canvas& c) {
    std::vector<uint32_t> argb(c.px.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const Px& p = c.px[i];
        const float a = std::clamp(p.a, 0.0f, 1.0f);
        auto ch = [a](float premultiplied) {
            return uint32_t(std::lround(std::clamp(a > 0 ? premultiplied / a : 0.0f, 0.0f, 1.0f) * 255));
        };
        argb[i] = (uint32_t(std::lround(a * 255)) << 24) | (ch(p.r) << 16) | (ch(p.g) << 8) | ch(p.b);
    }
    if (plat::SavePng(path.c_str(), argb.data(), c.w, c.h, true)) return true;
    std::fprintf(stderr, "pomelane-assets: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

bool BuildIcons(const std::string& root) {
    bool ok = true;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        std::error_code err;
        fs::create_directories(fs::path(root) / name, err);
        if (err) {
            std::fprintf(stderr, "pomelane-assets: cannot create %s/%s: %s\n", root.c_str(), name.c_str(),
                         err.message().c_str());
            ok = false;
            continue;
        }
        ok = WriteIcon(fs::path(root) / name / "pomelane.png", DrawIcon(size)) && ok;
    }
    return ok;
}

}  // namespace assetgen
