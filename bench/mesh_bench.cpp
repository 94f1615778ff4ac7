// Ray queries as the can's flight makes them: up to ~80 rays a frame against a stage of
// about 10 000 triangles; and building the index (at load, and after each dent).
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/geometry/mesh.h"

namespace {

using plat::Mesh;
using plat::Vec3;

// Rolling ground of n x n cells with walls of boxes standing on it: 2 n^2 + 12 boxes triangles.
Mesh Stage(int n, int boxes, unsigned seed) {
    // The fixed seed makes every call with the same arguments build the same stage, so the ray and
    // index benchmarks measure identical geometry.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    Mesh m;
    const float cell = 40;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            m.vertices.push_back({{x * cell, 30 * std::sin(x * 0.2f) * std::cos(z * 0.15f), z * cell}, {0, 1, 0}, {}});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Corners of cell (x, z): a and b on row z, c and d above them on row z + 1; for n =
            // 2, cell (0, 0) gives a = 0, b = 1, c = 3, d = 4.
            uint32_t a = uint32_t(z * (n + 1) + x), b = a + 1, c = a + uint32_t(n + 1), d = c + 1;
            // Two triangles per cell, so the ground alone holds 2 n^2 triangles; for n = 70 that
            // is 9 800.
            m.indices.insert(m.indices.end(), {a, c, d, a, d, b});
        }
    for (int i = 0; i < boxes; ++i) {
        // Each box stands at a random spot inside the ground's 40 n extent, sunk 20 below zero, 20
        // to 220 wide and deep and 50 to 350 high.
        Vec3 lo(u(rng) * n * cell, -20, u(rng) * n * cell), size(20 + u(rng) * 200, 50 + u(rng) * 300, 20 + u(rng) * 200);
        uint32_t first = uint32_t(m.vertices.size());
        // Bits 0, 1 and 2 of k choose the far side in x, y and z, so the eight k values are the
        // eight corners.
        for (uint32_t k = 0; k < 8; ++k)
            m.vertices.push_back({{lo.x + (k & 1 ? size.x : 0), lo.y + (k & 2 ? size.y : 0), lo.z + (k & 4 ? size.z : 0)}, {}, {}});
        // Twelve triangles over those corners, offset by first; 40 boxes add 480 triangles, 10 280
        // in all at n = 70.
        static const uint32_t faces[36] = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
                                           1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3};
        for (uint32_t f : faces) m.indices.push_back(first + f);
    }
    m.subsets.push_back({0, unsigned(m.indices.size())});
    return m;
}

struct Ray {
    Vec3 pos, dir;
};

// Per test of the can: straight down, straight up, along the motion, and the side ray.
std::vector<Ray> CanRays(int count, float extent, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1), s(-1, 1);
    std::vector<Ray> rays;
    // Each pass adds four rays from one point, and the resize trims any surplus; 80 is 20 whole
    // passes.
    while (int(rays.size()) < count) {
        Vec3 p(u(rng) * extent, 10 + u(rng) * 150, u(rng) * extent);
        Vec3 motion(s(rng), s(rng) * 0.3f, s(rng)), unit;
        plat::Vec3Normalize(&unit, &motion);
        rays.push_back({p, {0, -1, 0}});
        rays.push_back({p, {0, 1, 0}});
        rays.push_back({p, unit});
        // The side ray starts beside the point, offset across the motion in the horizontal plane.
        rays.push_back({p + Vec3(unit.z, 0, -unit.x), unit});
    }
    rays.resize(size_t(count));
    return rays;
}

void BM_CanRays80(benchmark::State& state) {
    Mesh stage = Stage(int(state.range(0)), 40, 1);
    // The index is built once before timing, so only the queries are measured.
    plat::MeshVerticesChanged(&stage);
    // The extent matches the ground's 40-unit cells, so every ray starts above the stage.
    std::vector<Ray> rays = CanRays(80, 40.f * float(state.range(0)), 2);
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& r : rays) {
            bool hit;
            float dist;
            plat::IntersectMesh(&stage, r.pos, r.dir, &hit, &dist);
            hits += hit;
        }
        // The hit count is kept live so the queries cannot be optimised away.
        benchmark::DoNotOptimize(hits);
    }
    state.counters["triangles"] = double(stage.indices.size() / 3);
    // A rate counter: 80 rays per iteration, divided by the run's time.
    state.counters["rays/s"] = benchmark::Counter(80.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CanRays80)->Arg(70)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BuildIndex(benchmark::State& state) {
    Mesh stage = Stage(int(state.range(0)), 40, 1);
    // The same unchanged mesh is reindexed each iteration, the cost paid again after each dent.
    for (auto _ : state) plat::MeshVerticesChanged(&stage);
    state.counters["triangles"] = double(stage.indices.size() / 3);
}
// 16 x 16 cells is about a can (512 triangles); 70 x 70 a stage.
BENCHMARK(BM_BuildIndex)->Arg(16)->Arg(70)->Unit(benchmark::kMicrosecond);

void BM_LoadTextX(benchmark::State& state) {
    Mesh stage = Stage(70, 40, 1);
    // The stage is written out as a text .x file: header, vertex count, then one line per vertex.
    std::string text = "xof 0303txt 0032\nMesh {\n" + std::to_string(stage.vertices.size()) + ";\n";
    char buf[96];
    for (size_t i = 0; i < stage.vertices.size(); ++i) {
        const Vec3& p = stage.vertices[i].pos;
        // Each vertex closes with ';', then ',' between vertices or ';' after the last one.
        std::snprintf(buf, sizeof buf, "%f;%f;%f;%s\n", double(p.x), double(p.y), double(p.z),
                      i + 1 < stage.vertices.size() ? "," : ";");
        text += buf;
    }
    const size_t faces = stage.indices.size() / 3;
    text += std::to_string(faces) + ";\n";
    for (size_t f = 0; f < faces; ++f)
        text += "3;" + std::to_string(stage.indices[3 * f]) + "," + std::to_string(stage.indices[3 * f + 1]) + "," +
                std::to_string(stage.indices[3 * f + 2]) + (f + 1 < faces ? ";,\n" : ";;\n");
    // One white material closes the Mesh block, so the loader has a complete file.
    text += "MeshMaterialList { 1; 1; 0;; Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } }\n}\n";
    const std::string path = "/tmp/pomelane_bench_stage.x";
    std::ofstream(path, std::ios::binary) << text;
    // Only loading and releasing are timed; the text is built and written once, before the loop.
    for (auto _ : state) plat::ReleaseMeshObject(plat::LoadXMesh(path));
    std::remove(path.c_str());
    state.counters["triangles"] = double(faces);
}
BENCHMARK(BM_LoadTextX)->Unit(benchmark::kMillisecond);

}  // namespace
