// The benchmarks' entry point. POMELANE_BENCH_SCALE=N runs the OpenGL benchmarks in a window
// of N times 640 x 480 with the picture drawn at that size (1 by default, the original).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/video/picture_options.h"
#include "platform/video/window.h"

int main(int argc, char** argv) {
    if (const char* scale = std::getenv("POMELANE_BENCH_SCALE")) {
        plat::PictureOptions picture;
        if (!plat::ParseScaleOption(scale, &picture.scale) || picture.scale.mode != plat::ScaleOption::Fixed) return 2;
        plat::SetPictureOptions(picture);
        plat::RequestWindowSize(640 * picture.scale.factor, 480 * picture.scale.factor);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
