// The picture drawn at the window's own resolution: the script driver opens windows of
// 640 x 480, 1280 x 960 and 1920 x 1080 and shoots the title, the credits, a round's HUD and
// the score table in each. The large pictures must be as sharp as the 640 x 480 one (the
// 99.5th percentile of the grey step between neighbouring pixels, the share of pairs scaled
// for the picture's size), at least twice as sharp as the 640 x 480 picture stretched to that
// size as it used to be, and, scaled back down, show every element where the 640 x 480
// picture has it. Pictures go to build/sharp_shots/.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/video/image_file.h"

namespace {

const std::string kShots = std::string(POMELANE_ASSETS) + "/../sharp_shots/";

struct Picture {
    int w = 0, h = 0;
    std::vector<float> grey;  // 0..255
    float at(int x, int y) const { return grey[size_t(y) * size_t(w) + size_t(x)]; }
};

bool Load(const std::string& path, Picture* pic) {
    std::vector<uint32_t> argb;
    if (!plat::LoadPng(path, &argb, &pic->w, &pic->h)) return false;
    pic->grey.resize(argb.size());
    for (size_t i = 0; i < argb.size(); ++i)
        pic->grey[i] = 0.299f * float(argb[i] >> 16 & 255) + 0.587f * float(argb[i] >> 8 & 255) +
                       0.114f * float(argb[i] & 255);
    return true;
}

// The grey step between horizontal and vertical neighbours that the given share of the pairs
// exceeds: at 640 x 480 the 99.5th percentile.
float Sharpness(const Picture& p, double share = 0.005) {
    std::vector<float> steps;
    steps.reserve(size_t(p.w) * size_t(p.h) * 2);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            if (x + 1 < p.w) steps.push_back(std::fabs(p.at(x + 1, y) - p.at(x, y)));
            if (y + 1 < p.h) steps.push_back(std::fabs(p.at(x, y + 1) - p.at(x, y)));
        }
    const size_t k = size_t(double(steps.size()) * (1.0 - share));
    std::nth_element(steps.begin(), steps.begin() + long(k), steps.end());
    return steps[k];
}

// Bilinear, as the old scaled copy to the window did it.
Picture Stretch(const Picture& p, int w, int h) {
    Picture out{w, h, std::vector<float>(size_t(w) * size_t(h))};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float sx = std::clamp((x + 0.5f) * p.w / w - 0.5f, 0.0f, float(p.w - 1));
            const float sy = std::clamp((y + 0.5f) * p.h / h - 0.5f, 0.0f, float(p.h - 1));
            const int x0 = int(sx), y0 = int(sy), x1 = std::min(x0 + 1, p.w - 1), y1 = std::min(y0 + 1, p.h - 1);
            const float fx = sx - x0, fy = sy - y0;
            const float top = p.at(x0, y0) * (1 - fx) + p.at(x1, y0) * fx;
            const float bottom = p.at(x0, y1) * (1 - fx) + p.at(x1, y1) * fx;
            out.grey[size_t(y) * size_t(w) + size_t(x)] = top * (1 - fy) + bottom * fy;
        }
    return out;
}

// Area average down to 640 x 480.
Picture Shrink(const Picture& p) {
    Picture out{640, 480, std::vector<float>(640u * 480u)};
    const float kx = float(p.w) / 640.0f, ky = float(p.h) / 480.0f;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            float sum = 0, weight = 0;
            for (int sy = int(y * ky); sy < std::min(p.h, int(std::ceil((y + 1) * ky))); ++sy)
                for (int sx = int(x * kx); sx < std::min(p.w, int(std::ceil((x + 1) * kx))); ++sx) {
                    const float wx = std::min(float(sx + 1), (x + 1) * kx) - std::max(float(sx), x * kx);
                    const float wy = std::min(float(sy + 1), (y + 1) * ky) - std::max(float(sy), y * ky);
                    sum += p.at(sx, sy) * wx * wy;
                    weight += wx * wy;
                }
            out.grey[size_t(y) * 640 + size_t(x)] = weight > 0 ? sum / weight : 0;
        }
    return out;
}

// Of two 640 x 480 pictures, the share of pixels whose grey differs by more than 48 once both
// are blurred by a 3 x 3 box: what moved, not what got sharper.
float MovedShare(const Picture& a, const Picture& b) {
    auto blurred = [](const Picture& p, int x, int y) {
        float s = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) s += p.at(std::clamp(x + dx, 0, 639), std::clamp(y + dy, 0, 479));
        return s / 9;
    };
    int moved = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) moved += std::fabs(blurred(a, x, y) - blurred(b, x, y)) > 48;
    return float(moved) / (640.0f * 480.0f);
}

struct Screens {
    const char* name;
    std::string script;  // "%s" stands for the folder the shots go to
    std::vector<const char*> shots;
    // The share of pixels that may differ from the 640 x 480 picture: the ceremony's cup and
    // confetti move every frame, and a window of another size can take its focus messages a
    // frame apart.
    float moved = 0.005f;
};

// Runs the script driver in a window of the given size; false when it fails.
bool RunDriver(const Screens& s, const std::string& size) {
    const std::string dir = kShots + size + "/";
    mkdir(kShots.c_str(), 0755);
    mkdir(dir.c_str(), 0755);
    const std::string scriptPath = dir + s.name + ".script";
    {
        std::ofstream out(scriptPath);
        std::string text = s.script;
        for (size_t at; (at = text.find("%s")) != std::string::npos;) text.replace(at, 2, dir);
        out << text;
    }
    const std::string command = std::string(POMELANE_SCRIPT) + " --gl --window " + size + " --scale native --aspect 4:3 " + scriptPath;
    return std::system(command.c_str()) == 0;
}

class SharpPicture : public ::testing::TestWithParam<Screens> {};

TEST_P(SharpPicture, LargeWindowsAreSharpAndKeepEveryElementInPlace) {
    const Screens& s = GetParam();
    if (!std::getenv("DISPLAY")) GTEST_FAIL() << "needs a display";
    ASSERT_TRUE(RunDriver(s, "640x480"));
    for (const char* size : {"1280x960", "1920x1080"}) {
        ASSERT_TRUE(RunDriver(s, size)) << size;
        for (const char* shot : s.shots) {
            SCOPED_TRACE(std::string(size) + " " + shot);
            Picture small, large;
            ASSERT_TRUE(Load(kShots + "640x480/" + shot + ".png", &small));
            ASSERT_TRUE(Load(kShots + size + "/" + shot + ".png", &large));
            ASSERT_EQ(small.w, 640);
            ASSERT_EQ(small.h, 480);
            // The picture is the window's 4:3 area, pixel for pixel.
            EXPECT_EQ(large.h, std::string(size) == "1280x960" ? 960 : 1080);
            EXPECT_EQ(large.w * 3, large.h * 4);
            // An edge crosses s times as many neighbouring pairs in a picture s times as large,
            // which has s * s times as many pairs: the same edges are a share s times smaller.
            const double share = 0.005 * 640.0 / large.w;
            const float original = Sharpness(small), sharp = Sharpness(large, share);
            const float stretched = Sharpness(Stretch(small, large.w, large.h), share);
            std::printf("%s %s: sharpness %.0f at 640 x 480, %.0f drawn at %d x %d, %.0f stretched\n", size, shot,
                        double(original), double(sharp), large.w, large.h, double(stretched));
            EXPECT_GE(sharp, 0.9f * original) << "as sharp as the 640 x 480 picture";
            EXPECT_GE(sharp, 2.0f * stretched) << "twice as sharp as the stretched one";
            const float moved = MovedShare(small, Shrink(large));
            std::printf("%s %s: %.2f %% of the pixels differ from the 640 x 480 picture\n", size, shot,
                        double(moved * 100));
            EXPECT_LT(moved, s.moved) << "every element where it was";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SharpPicture,
    ::testing::Values(
        // The title menu, then the credits from it.
        Screens{"title_credits",
                "10 tap Z\n100 shot %stitle.png\n110 tap Down\n140 tap Down\n170 tap Z\n420 shot %scredits.png\n",
                {"title", "credits"}},
        // A round's HUD while aiming, then the score table of two players.
        Screens{"round_score", "1 round 2 h1 c3\n120 shot %shud.png\n125 results 8 8\n1100 shot %sscore.png\n",
                {"hud", "score"},
                0.03f}),
    [](const ::testing::TestParamInfo<Screens>& info) { return std::string(info.param.name); });

}  // namespace
