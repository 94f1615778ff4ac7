// A stage description on any bytes: refused with at least one line saying why, or accepted
// with every value inside the ranges the round relies on.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "stages/stage_reader.h"

namespace {

// Rejects NaN and both infinities; it is used for the goal corners, the start point and each
// waypoint, where a value must be a real position.
bool Finite(const plat::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
// A zone's open sides are infinite, never NaN.
bool HasNan(const plat::Vec3& v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

}  // namespace

// The bytes go to the reader as stage text named "stage.toml". Either outcome is checked: a
// refusal must leave at least one problem line behind, and an acceptance must leave none.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    StageDescription s;
    std::vector<std::string> problems;
    if (!ReadStageDescription(text, "stage.toml", &s, &problems)) {
        if (problems.empty()) std::abort();
        return 0;
    }
    if (!problems.empty() || s.Name.empty() || s.Mesh.empty()) std::abort();
    if (!Finite(s.GoalMin) || !Finite(s.GoalMax) || !Finite(s.Start)) std::abort();
    // The goal box needs a positive extent on every axis, so a min.x of 10 with a max.x of 10
    // aborts.
    if (!(s.GoalMin.x < s.GoalMax.x && s.GoalMin.y < s.GoalMax.y && s.GoalMin.z < s.GoalMax.z)) std::abort();
    // Writing !(MiniMapScale > 0) also catches NaN, which a MiniMapScale <= 0 test would let
    // through.
    if (s.WindMax < 0 || s.Difficulty < 1 || s.Difficulty > 5 || !(s.MiniMapScale > 0)) std::abort();
    if (s.Waypoints.size() > size_t(kMaxWaypoints)) std::abort();
    for (const Waypoint& w : s.Waypoints)
        if (!Finite(w.Pos) || w.RandomX < 0) std::abort();
    // With traffic on, the lane count is capped and must match the car list count one for one.
    if (s.Traffic.On && (s.Traffic.Lanes.empty() || s.Traffic.Lanes.size() > size_t(kMaxTrafficLanes) ||
                         s.Traffic.Cars.size() != s.Traffic.Lanes.size()))
        std::abort();
    if (s.Window.On && (s.Window.Panes.empty() || s.Window.Panes.size() > size_t(kMaxWindowPanes))) std::abort();
    if (s.Chime.On && (s.Chime.MinSeconds < 0 || s.Chime.MaxSeconds < s.Chime.MinSeconds)) std::abort();
    // Out zones may be open to infinity, so only NaN is refused, and a min equal to its max
    // passes, unlike the strict goal box.
    for (const auto* zones : {&s.FlightOut, &s.RestOut})
        for (const OutZone& z : *zones)
            if (HasNan(z.Min) || HasNan(z.Max) || z.Min.x > z.Max.x || z.Min.y > z.Max.y || z.Min.z > z.Max.z)
                std::abort();
    return 0;
}
