// The benchmarks' entry point. POMELANE_BENCH_SCALE=N runs the OpenGL benchmarks in a window
// of N times 640 x 480 with the picture drawn at that size (1 by default, the original).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "bench_exit.h"
#include "platform/video/picture_options.h"
#include "platform/video/window.h"

namespace {
std::vector<std::function<void()>> benchEnds;
}  // namespace

void AtBenchEnd(std::function<void()> f) { benchEnds.push_back(std::move(f)); }

int main(int argc, char** argv) {
    // As the game draws: --scale auto, and late frames smaller on a software renderer.
    plat::PictureOptions picture;
    picture.frameResolution = 0;
    if (const char* scale = std::getenv("POMELANE_BENCH_SCALE")) {
        if (!plat::ParseScaleOption(scale, &picture.scale) || picture.scale.mode != plat::ScaleOption::Fixed) return 2;
        plat::RequestWindowSize(640 * picture.scale.factor, 480 * picture.scale.factor);
    }
    if (const char* f = std::getenv("POMELANE_BENCH_FRAME_RESOLUTION"))
        if (!plat::ParseFrameResolutionOption(f, &picture.frameResolution)) return 2;
    plat::SetPictureOptions(picture);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    while (!benchEnds.empty()) {
        const std::function<void()> end = std::move(benchEnds.back());
        benchEnds.pop_back();
        end();
    }
    benchmark::Shutdown();
    return 0;
}
